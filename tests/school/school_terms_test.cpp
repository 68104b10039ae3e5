// The teacher's terms: the shipped profiles, how a label is renamed part by
// part, and the faults of a terms file named by file and line.
#include "school/school_terms.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace querval::school {
namespace {

// Every label of the conventions, as a terms file may rename it.
constexpr std::array<std::string_view, 34> kConventionsLabels = {
    "O",    "Suj", "SO",   "PV", "PN",   "N",    "Det",    "Ady",   "Cuant",     "CN",   "CAdj", "CAdv",
    "Apos", "E",   "Térm", "CD", "CI",   "CC",   "Atrib",  "CRég",  "CPvo",      "CAg",  "MP",   "MI",
    "Nexo", "SN",  "SV",   "SP", "SAdj", "SAdv", "PSSust", "PSAdj", "PSAdjSust", "PSAdv"};

// The bytes of a shipped profile as they stand, in code page 437. A file that cannot be opened
// gives an empty text.
std::string shippedFile(std::string_view profile) {
  std::ifstream in(std::string(QUERVAL_SHARE_DIR "/terminos-") + std::string(profile) + ".ter", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A failed load is reported but does not stop the test: default terms are returned instead, so the
// caller's checks still run.
SchoolTerms shipped(std::string_view profile) {
  TermsLoad load = readSchoolTerms(shippedFile(profile), profile);
  EXPECT_TRUE(load.terms) << load.problem;
  return load.terms ? std::move(*load.terms) : SchoolTerms();
}

TEST(SchoolTerms, EachProfileRenamesEveryPartOfALabel) {
  struct Case {
    std::string_view profile, label, shown, fullName;
  };
  // The cases cover both sides of the colon: under "rae" "PV:SV" becomes "Pred:GV". What follows a
  // hyphen is kept, as in "Adjt:OAdv-tiempo", and the full name is that of the part before the
  // colon alone.
  for (const Case& c : {
           Case{"convenciones", "CD:SN", "CD:SN", "complemento directo"},
           Case{"convenciones", "CC:PSAdv-tiempo", "CC:PSAdv-tiempo", "complemento circunstancial"},
           Case{"convenciones", "PSAdv-comparación", "PSAdv-comparación", "proposición adverbial"},
           Case{"convenciones", "SN", "SN", "sintagma nominal"},
           Case{"rae", "CD:SN", "CD:GN", "complemento directo"},
           Case{"rae", "CC:PSAdv-tiempo", "Adjt:OAdv-tiempo", "adjunto"},
           Case{"rae", "PV:SV", "Pred:GV", "predicado"},
           Case{"rae", "SO", "ST", "sujeto tácito"},
           Case{"rae", "E", "P", "preposición"},
           Case{"rae", "Ady:PSAdj", "Mod:ORel", "modificador"},
           Case{"tradicional", "CD", "OD", "objeto directo"},
           Case{"tradicional", "CI:SP", "OI:SP", "objeto indirecto"},
           Case{"tradicional", "Suj:PSSust", "Suj:PSust", "sujeto"},
           Case{"funcionalista", "CRég:SP", "Supl:SP", "suplemento"},
           Case{"funcionalista", "CC:SAdv", "Adit:SAdv", "aditamento"},
           Case{"funcionalista", "CD:SN", "Impl:SN", "implemento"},
       }) {
    const SchoolTerms terms = shipped(c.profile);
    EXPECT_EQ(terms.shownLabel(c.label), c.shown) << c.profile << " " << c.label;
    EXPECT_EQ(terms.fullName(c.label), c.fullName) << c.profile << " " << c.label;
  }
}

// Parts are looked up one by one: in "CD:Z" the known half becomes "OD" while "Z" stays. The full
// name of an unknown label is the label itself.
TEST(SchoolTerms, ALabelThatIsNoneOfTheConventionsStaysAsItIs) {
  const SchoolTerms terms = shipped("tradicional");
  EXPECT_EQ(terms.shownLabel("XY:Z"), "XY:Z");
  EXPECT_EQ(terms.shownLabel("CD:Z"), "OD:Z");
  EXPECT_EQ(terms.fullName("XY:Z"), "XY:Z");
}

// The file a teacher copies to change the terms must say what the program
// says without it, and every profile must name every label, so that none
// is left in the conventions' terms by mistake.
TEST(SchoolTerms, TheShippedConventionsAreTheProgramsOwnAndEveryProfileNamesEveryLabel) {
  // Compares the file with the built-in terms label by label, short and full names apart, so a
  // change to one of them must be made in the other too.
  const SchoolTerms file = shipped("convenciones");
  for (const std::string_view label : kConventionsLabels) {
    EXPECT_EQ(file.shortName(label), conventionsTerms().shortName(label)) << label;
    EXPECT_EQ(file.fullName(label), conventionsTerms().fullName(label)) << label;
  }
  for (const std::string_view profile : {"convenciones", "rae", "tradicional", "funcionalista"}) {
    // The raw text is searched rather than the loaded terms, because a label the file leaves out
    // would silently keep its conventions' term.
    const std::string text = shippedFile(profile);
    for (const std::string_view label : kConventionsLabels) {
      // The closing quote belongs to the searched text: without it "PSAdj" would also be found in
      // the record of "PSAdjSust".
      std::string record = "termino(\"" + std::string(label) + "\"";
      // In code page 437 "é" is the single byte 0x82, while the label in this source is UTF-8 with
      // two bytes, so the two labels with an accent need their record spelled out.
      if (label == "Térm") record = "termino(\"T\x82rm\"";  // the file is code page 437
      if (label == "CRég") record = "termino(\"CR\x82g\"";
      EXPECT_NE(text.find(record), std::string::npos) << profile << " has no term for " << label;
    }
  }
}

// The sample mixes a comment, an empty line and both kinds of line end, all of which must be
// accepted.
TEST(SchoolTerms, AFileRenamesOnlyTheLabelsItNamesAndReadsCodePage437) {
  const TermsLoad load = readSchoolTerms(
      "% comentario\r\n"
      "\r\n"
      "termino(\"CD\",\"OD\",\"objeto directo\")\r\n"
      "termino(\"CR\x82g\",\"Supl\",\"suplemento\")\n",
      "mios.ter");
  ASSERT_TRUE(load.terms) << load.problem;
  EXPECT_EQ(load.terms->shownLabel("CD:SN"), "OD:SN");
  // The record holds the byte 0x82 and the lookup uses UTF-8, so this passes only if the label was
  // converted on reading.
  EXPECT_EQ(load.terms->shownLabel("CRég:SP"), "Supl:SP");
  EXPECT_EQ(load.terms->fullName("CRég:SP"), "suplemento");
  // "CI" has no record here and falls back to the conventions' short and full names.
  EXPECT_EQ(load.terms->shownLabel("CI"), "CI");
  EXPECT_EQ(load.terms->fullName("CI"), "complemento indirecto");
}

TEST(SchoolTerms, AFaultyLineIsNamedByItsFileAndNumber) {
  struct Case {
    std::string_view text, problem;
  };
  for (const Case& c : {
           Case{"termino(\"CD\",\"OD\",\"objeto directo\")\n"
                "termino(\"XX\",\"Y\",\"equis\")\n",
                "mios.ter: línea 2: «XX» no es ninguna etiqueta del análisis escolar: termino(\"XX\",\"Y\",\"equis\")"},
           Case{"% nada\ntermino(\"CD\",\"OD\")\n",
                "mios.ter: línea 2: no es un registro termino(\"etiqueta\",\"corto\",\"nombre\"): "
                "termino(\"CD\",\"OD\")"},
           Case{"nombre(\"CD\",\"OD\",\"objeto directo\")\n",
                "mios.ter: línea 1: no es un registro termino(\"etiqueta\",\"corto\",\"nombre\"): "
                "nombre(\"CD\",\"OD\",\"objeto directo\")"},
           Case{"termino(\"CD\",\"OD\",\"objeto directo\"\n",
                "mios.ter: línea 1: no es un registro termino(\"etiqueta\",\"corto\",\"nombre\"): "
                "termino(\"CD\",\"OD\",\"objeto directo\""},
           Case{"\n\ntermino(\"CD\",\"\",\"objeto directo\")\n",
                "mios.ter: línea 3: el nombre corto y el nombre no pueden quedar vacíos: "
                "termino(\"CD\",\"\",\"objeto directo\")"},
       }) {
    const TermsLoad load = readSchoolTerms(c.text, "mios.ter");
    EXPECT_FALSE(load.terms) << c.text;
    // The whole message is compared, so a change in its Spanish wording must be made here too.
    EXPECT_EQ(load.problem, c.problem);
  }
}

TEST(SchoolTerms, AFileThatCannotBeReadIsNamed) {
  const TermsLoad load = loadSchoolTerms("no-hay-tal.ter");
  EXPECT_FALSE(load.terms);
  // Only the start is compared, which leaves the reason after the colon free to vary.
  EXPECT_TRUE(load.problem.starts_with("no se puede leer no-hay-tal.ter: ")) << load.problem;
}

}  // namespace
}  // namespace querval::school
