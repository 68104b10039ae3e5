/*
 * Tells profile names from file names and turns a known name into the path of its installed file,
 * with kTermsProfiles as the one list of names.
 */
#include "app/terms_profiles.h"

#include <algorithm>

#include "system/program_files.h"

namespace querval {

bool isTermsProfile(std::string_view name) {
  return std::find(kTermsProfiles.begin(), kTermsProfiles.end(), name) != kTermsProfiles.end();
}

bool looksLikeProfileName(std::string_view value) { return value.find_first_of("/.") == std::string_view::npos; }

std::string termsFileOf(std::string_view nameOrFile) {
  // A value that is no profile comes back unchanged, to be used as a path.
  if (!isTermsProfile(nameOrFile)) return std::string(nameOrFile);
  return programFilesFolder() + "/terminos-" + std::string(nameOrFile) + ".ter";
}

std::string termsProfileList() {
  std::string list;
  for (std::size_t i = 0; i < kTermsProfiles.size(); ++i) {
    // With four names, i = 1 and 2 put a comma before the name and i = 3 puts " y ".
    if (i > 0) list += i + 1 == kTermsProfiles.size() ? " y " : ", ";
    list += kTermsProfiles[i];
  }
  return list;
}

}  // namespace querval
