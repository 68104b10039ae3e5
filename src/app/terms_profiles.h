// The terms profiles that come with the program (share/terminos-NAME.ter,
// installed with the program's other files and copied by --init), which
// --terminos chooses by name, and where the terms of a run come from.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace querval {

inline constexpr std::array<std::string_view, 4> kTermsProfiles = {"convenciones", "rae", "tradicional",
                                                                   "funcionalista"};

// The terms file that "Cargar" and the command line read beside the
// vocabulary when no profile is chosen; without it, the conventions' terms.
inline constexpr std::string_view kTermsFileName = "analisis.ter";

bool isTermsProfile(std::string_view name);

// A value of --terminos that reads as a name, not as a file (no '/' and no
// '.'), so that an unknown one is told apart from a missing file.
bool looksLikeProfileName(std::string_view value);

// The installed file of a profile, or the value itself when it is a file.
std::string termsFileOf(std::string_view nameOrFile);

// "convenciones, rae, tradicional y funcionalista", for the messages.
std::string termsProfileList();

}  // namespace querval
