// Runs the real program as a command: its arguments without a shell, its
// standard streams from and to files, and its status, output and errors.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace querval::test_support {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out, err;
  long peakKilobytes = 0;  // the largest resident size the program reached
};

struct RunSetup {
  std::string folder = ".";                             // where the program starts
  std::string input = "/dev/null";                      // standard input
  std::string output;                                   // standard output: this file (e.g. /dev/full), or captured
  std::string errors;                                   // standard error: this file, or captured
  std::vector<std::string> environment = {"LC_ALL=C"};  // added to the test's own
  rlim_t addressSpace = RLIM_INFINITY;                  // bytes of memory the program may map, as "ulimit -v" sets
};

inline std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `program` with the arguments; `scratch` is a folder for the captured
// streams.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& scratch, const RunSetup& setup = {}) {
  const std::string outFile = setup.output.empty() ? scratch + "/run.out" : setup.output;
  const std::string errFile = setup.errors.empty() ? scratch + "/run.err" : setup.errors;
  const pid_t child = fork();
  if (child == 0) {
    const auto redirect = [](const std::string& name, int flags, int fd) {
      const int opened = open(name.c_str(), flags, 0644);
      if (opened < 0 || dup2(opened, fd) < 0) _exit(127);
      close(opened);
    };
    redirect(setup.input, O_RDONLY, STDIN_FILENO);
    redirect(outFile, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(errFile, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    if (chdir(setup.folder.c_str()) != 0) _exit(127);
    const rlimit addressSpace{setup.addressSpace, setup.addressSpace};
    if (setup.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &addressSpace) != 0) _exit(127);
    for (const std::string& variable : setup.environment) putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.peakKilobytes = usage.ru_maxrss;
  if (setup.output.empty()) run.out = fileText(outFile);
  if (setup.errors.empty()) run.err = fileText(errFile);
  return run;
}

}  // namespace querval::test_support
