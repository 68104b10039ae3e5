// A class on the classroom server, over loopback only: 200 browsers'
// keep-alive connections held idle the whole time (one is opened again as
// soon as the server closes it, so that they always hold server threads)
// while 30 pupils each send a sentence a second for 20 seconds. The
// latencies of the pupils' analyses are the counters p50_ms, p99_ms and
// max_ms; failed counts the requests that got no 200 answer.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/classroom_serving.h"
#include "server/classroom_server.h"

namespace {

using namespace querval;
using Clock = std::chrono::steady_clock;

constexpr int kIdleConnections = 200;
constexpr int kPupils = 30;
constexpr auto kLesson = std::chrono::seconds(20);

std::vector<std::string> sentences() {
  std::ifstream file(QUERVAL_SHARE_DIR "/frases-reconocidas.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

int connectedSocket(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  // One request, so that the connection is a kept-alive one, then silence.
  const std::string request = "GET /estilo.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  (void)!send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  return socket;
}

// Holds the idle connections until `done`, reading what comes and opening
// a connection again when the server closes one.
void holdIdleConnections(int port, const std::atomic<bool>& done) {
  std::vector<pollfd> sockets;
  for (int i = 0; i < kIdleConnections; ++i) sockets.push_back({connectedSocket(port), POLLIN, 0});
  char buffer[4096];
  while (!done) {
    poll(sockets.data(), sockets.size(), 100);
    for (pollfd& socket : sockets) {
      if (socket.revents == 0) continue;
      if (recv(socket.fd, buffer, sizeof buffer, 0) <= 0) {
        close(socket.fd);
        socket.fd = connectedSocket(port);
      }
    }
  }
  for (const pollfd& socket : sockets) close(socket.fd);
}

struct Latencies {
  std::mutex mutex;
  std::vector<double> milliseconds;
  int failed = 0;
};

void pupil(int port, int number, const std::vector<std::string>& texts, Latencies& latencies) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  const auto end = Clock::now() + kLesson;
  for (auto next = Clock::now() + std::chrono::milliseconds(1000 * number / kPupils); next < end;
       next += std::chrono::seconds(1)) {
    std::this_thread::sleep_until(next);
    const std::string& text = texts[static_cast<std::size_t>(number) % texts.size()];
    const auto start = Clock::now();
    const auto answer = client.Get("/api/escolar", httplib::Params{{"frase", text}}, httplib::Headers{});
    const double taken = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const std::lock_guard lock(latencies.mutex);
    if (answer && answer->status == 200) latencies.milliseconds.push_back(taken);
    else ++latencies.failed;
  }
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

void BM_ClassOnTheServer(benchmark::State& state) {
  ClassroomFiles files;
  files.vocabularyFile = QUERVAL_SHARE_DIR "/analisis.len";
  std::ostringstream errors;
  if (!loadCheckerFiles(files.checker, files.vocabularyFile, QUERVAL_SHARE_DIR "/analisis.esc", errors))
    return state.SkipWithError(errors.str().c_str());
  auto page = readClassroomPage(QUERVAL_SHARE_DIR "/pagina");
  if (!page) return state.SkipWithError("the share folder's page is missing");
  ClassroomServer server(classroomProgram(files, {}), std::move(*page), newTeacherCode());
  const auto port = server.bind({"127.0.0.1", 0});
  if (!port) return state.SkipWithError("no loopback port");
  std::thread serving([&server] { server.serve(); });
  const std::vector<std::string> texts = sentences();

  Latencies latencies;
  for (auto _ : state) {
    std::atomic<bool> done = false;
    std::thread idle(holdIdleConnections, *port, std::cref(done));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the idle connections open first
    std::vector<std::thread> pupils;
    for (int number = 0; number < kPupils; ++number)
      pupils.emplace_back(pupil, *port, number, std::cref(texts), std::ref(latencies));
    for (std::thread& thread : pupils) thread.join();
    done = true;
    idle.join();
  }
  server.stop();
  serving.join();
  state.counters["requests"] = static_cast<double>(latencies.milliseconds.size());
  state.counters["failed"] = latencies.failed;
  state.counters["p50_ms"] = percentile(latencies.milliseconds, 0.50);
  state.counters["p99_ms"] = percentile(latencies.milliseconds, 0.99);
  state.counters["max_ms"] = percentile(latencies.milliseconds, 1.0);
}
BENCHMARK(BM_ClassOnTheServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
