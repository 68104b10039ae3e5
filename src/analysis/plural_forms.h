// The plurals of nouns and adjectives, undone: the singulars a word may be
// the plural of, by the two tables of suffix rules the program has.
//
//  - The program's grammar (its word tests, on words in code page 437)
//    has eight fixed patterns, tried in their order: luz → luces,
//    canción → canciones, ciudad → ciudades, papel → papeles,
//    flor → flores, a single letter plus "es", abuelo → abuelos,
//    reloj → relojes. Each pattern undone gives at most one singular.
//  - The school analysis (on words as written, in UTF-8) also knows the
//    accent a plural gains or loses: camiones → camión, exámenes → examen,
//    felices → feliz.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace querval {

// The singulars of the grammar's patterns, in the patterns' order.
std::vector<std::string> grammarSingulars(std::string_view cp437Word);

// The singulars of the school analysis's table, the likeliest first: the
// word less "s", then less "es" with its changes of spelling and accent.
// None for a word too short to be a plural.
std::vector<std::string> schoolSingulars(std::string_view utf8Word);

}  // namespace querval
