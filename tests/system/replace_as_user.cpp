// replace_as_user NAME TEXT [BACKUP]: replaces the file NAME of the current
// folder with TEXT, keeping a BACKUP when one is named. Exit status 0 when it
// worked; otherwise 1, with "NAME: reason" on standard error.
#include <cstdio>
#include <string>

#include "system/file_replacement.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const auto done =
      argc == 4 ? querval::replaceKeepingBackup(argv[1], argv[3], argv[2]) : querval::replaceFile(argv[1], argv[2]);
  if (done) return 0;
  std::fprintf(stderr, "%s: %s\n", done.error().path.c_str(), done.error().reasonText().c_str());
  return 1;
}
