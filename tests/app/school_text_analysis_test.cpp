// The school analysis from the command line: the output of analysed and
// refused sentences (hand-made analyses), and the real program's output,
// status and message for a missing knowledge file.
#include "app/school_text_analysis.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "console/cp437.h"
#include "program_run.h"
#include "school/school_terms.h"
#include "support/school_tree.h"
#include "support/shell_command.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::schoolTree;
using test_support::TemporaryFolder;

// A fresh copy is returned on each call, so a test may change the tree or the text without
// touching the others. The verb is marked as supposed in two places that must agree: the question
// mark before pastan in the tree, and the true in the word list.
school::WrittenAnalysis patos() {
  school::SchoolAnalysis analysis;
  analysis.tree = schoolTree("[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N ?pastan]]]");
  analysis.classification =
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: "
      "predicativa, activa, intransitiva, personal";
  analysis.words = {{"Las", "artículo", false}, {"ovejas", "sustantivo", false}, {"pastan", "verbo", true}};
  return {"Las ovejas pastan.", analysis};
}

TEST(SchoolTextAnalysis, PrintsTheSentenceTheWordsTheOutlineTheBracketLineAndTheClassification) {
  // An empty request asks for neither boxes nor picture files, which leaves the indented outline
  // as the drawing in the text.
  const TextAnalysis text = schoolTextAnalysis(patos(), {});
  EXPECT_TRUE(text.recognised);
  EXPECT_EQ(text.problem, "");
  // The whole output is compared, so column widths count. The name column is 20 characters wide:
  // the longest entry, "predicado verbal" indented by 2, takes 18, and 2 spaces follow. Padding
  // goes by characters and not by bytes: "oración" is 7 characters in 8 bytes of UTF-8 and gets 13
  // spaces. The label column works the same way, with 6 for "Suj:SN" plus 2. The question mark of
  // the tree becomes "(supuesto)" in the outline and vanishes from the bracket line.
  EXPECT_EQ(text.output,
            "Frase: Las ovejas pastan.\n"
            "   Las : artículo\n"
            "   ovejas : sustantivo\n"
            "   pastan : verbo (supuesto)\n"
            "\n"
            "oración             O       Las ovejas pastan\n"
            "  sujeto            Suj:SN  Las ovejas\n"
            "    determinante    Det     Las\n"
            "    núcleo          N       ovejas\n"
            "  predicado verbal  PV:SV   pastan\n"
            "    núcleo          N       pastan (supuesto)\n"
            "\n"
            "[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N pastan]]]\n"
            "Clasificación: modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: "
            "predicativa, activa, intransitiva, personal\n");
}

TEST(SchoolTextAnalysis, TheBoxesTakeThePlaceOfTheOutlineWithTheWordsAsWritten) {
  school::WrittenAnalysis written = patos();
  written.analysis.tree = schoolTree("[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N ?pastan]]]");
  TreePictureRequest boxes;
  boxes.boxes = true;
  const TextAnalysis text = schoolTextAnalysis(written, boxes);
  EXPECT_TRUE(text.recognised);
  // A part's box spans the boxes below it and the gaps between them: Det is 5 wide, the N under
  // ovejas is 6, and with one space between them Suj: SN gets 12. A word can widen its box as a
  // label can, so ovejas makes its N box 6 wide. The supposed mark stays in the word list and does
  // not enter the boxes. The classification comes twice, first spelt out by line and then raw
  // after the bracket line.
  EXPECT_EQ(text.output,
            "Frase: Las ovejas pastan.\n"
            "   Las : artículo\n"
            "   ovejas : sustantivo\n"
            "   pastan : verbo (supuesto)\n"
            "\n"
            " Las  ovejas  pastan\n"
            "┌──────────┐ ┌──────┐\n"
            "│ Suj: SN  │ │PV: SV│\n"
            "└──────────┘ └──────┘\n"
            "┌───┐ ┌────┐ ┌──────┐\n"
            "│Det│ │ N  │ │  N   │\n"
            "└───┘ └────┘ └──────┘\n"
            "\n"
            "Modalidad: enunciativa afirmativa\n"
            "Estructura: simple\n"
            "Principal: predicativa, activa, intransitiva, personal\n"
            "\n"
            "[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N pastan]]]\n"
            "Clasificación: modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: "
            "predicativa, activa, intransitiva, personal\n");
}

TEST(SchoolTextAnalysis, ARefusedSentenceGivesItsReasonAndIsNotRecognised) {
  school::SchoolAnalysis analysis;
  // A refusal takes the place of everything drawn from the tree, which stays unset here. The words
  // are still listed, then comes the reason, with no bracket line and no classification.
  analysis.refusal = "no es una oración simple: «si» introduce una subordinada";
  analysis.words = {{"Si", "conjunción", false}, {"llueve", "verbo", false}};
  TreePictureRequest svg;
  // A picture is asked for on purpose, so that the empty SVG checked at the end comes from the
  // refusal and not from a missing request.
  svg.svgFile = "a.svg";
  const TextAnalysis text = schoolTextAnalysis({"Si llueve, jugamos.", analysis}, svg);
  EXPECT_FALSE(text.recognised);
  EXPECT_EQ(text.output,
            "Frase: Si llueve, jugamos.\n"
            "   Si : conjunción\n"
            "   llueve : verbo\n"
            "\n"
            "no es una oración simple: «si» introduce una subordinada\n");
  EXPECT_EQ(text.pictures.svg, "");
}

TEST(SchoolTextAnalysis, TheSchoolTreeIsThePicture) {
  // clang-format off
  TreePictureRequest request;
  // The file names here serve to ask for the pictures; the test reads them as strings from the
  // result and not from disk.
  request.svgFile = "a.svg";
  request.latexFile = "a.tex";
  const TextAnalysis text = schoolTextAnalysis(patos(), request);
  EXPECT_NE(text.pictures.svg.find("<title>Las ovejas pastan.</title>"), std::string::npos) << text.pictures.svg;
  EXPECT_NE(text.pictures.svg.find(">Suj</text>"), std::string::npos);
  // The four backslashes are two in the LaTeX, a line break that puts the function above the
  // phrase within one node.
  EXPECT_NE(text.pictures.latex.find("[{Suj\\\\SN}, align=center"), std::string::npos) << text.pictures.latex;

  // The root and the words show as written, letters code page 437 lacks included.
  school::WrittenAnalysis inAfrica = patos();
  // Text and tree change together because they feed different parts of the picture: the title and
  // the root show the text, full stop included, while the leaves show the words of the tree.
  inAfrica.text = "Las ovejas pastan en África.";
  inAfrica.analysis.tree = schoolTree(
      "[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N pastan] [CC:SP [E en] [Térm:SN [N África]]]]]");
  const TextAnalysis written = schoolTextAnalysis(inAfrica, request);
  EXPECT_NE(written.pictures.svg.find("<title>Las ovejas pastan en África.</title>"), std::string::npos);
  EXPECT_NE(written.pictures.svg.find(">Las ovejas pastan en África.</text>"), std::string::npos) << written.pictures.svg;
  EXPECT_NE(written.pictures.latex.find("[{Las ovejas pastan en África.}"), std::string::npos) << written.pictures.latex;
  EXPECT_NE(written.pictures.svg.find(">África</text>"), std::string::npos) << written.pictures.svg;
  EXPECT_NE(written.pictures.latex.find("[{N} [{África}]]"), std::string::npos) << written.pictures.latex;
  // clang-format on
}

// The profile is the middle of a file name, so "rae" loads share/terminos-rae.ter. A failed load
// is recorded with EXPECT, since the ASSERT macros need a function that returns void, and the
// default terms returned then keep the caller from reading an empty optional.
school::SchoolTerms shippedTerms(const std::string& profile) {
  school::TermsLoad load = school::loadSchoolTerms(SOURCE_FOLDER "/share/terminos-" + profile + ".ter");
  EXPECT_TRUE(load.terms) << load.problem;
  return load.terms ? std::move(*load.terms) : school::SchoolTerms();
}

TEST(SchoolTextAnalysis, EachProfileNamesTheLabelsOfTheOutlineTheBoxesAndThePicturesButNotOfTheBracketLine) {
  // Only the text and the tree are replaced. The word list still belongs to the other sentence,
  // which does no harm because the checks below search for single lines and labels.
  school::WrittenAnalysis written = patos();
  written.text = "Mi abuela me regaló un libro.";
  written.analysis.tree =
      schoolTree("[O [Suj:SN [Det Mi] [N abuela]] [PV:SV [CI me] [N regaló] [CD:SN [Det un] [N libro]]]]");
  // The line breaks at both ends make the search match a whole line. The string is built once,
  // outside the loop, because the bracket line must keep CD and SN under every profile.
  const std::string bracketLine =
      "\n[O [Suj:SN [Det Mi] [N abuela]] [PV:SV [CI me] [N regaló] [CD:SN [Det un] [N libro]]]]\n";
  struct Case {
    std::string profile, function, phrase, name;
  };
  // The cases cover what a profile can change: rae renames the phrase (SN to GN), tradicional and
  // funcionalista rename the function (CD to OD or Impl), and convenciones keeps the labels of the
  // tree.
  for (const Case& c :
       {Case{"convenciones", "CD", "SN", "complemento directo"}, Case{"rae", "CD", "GN", "complemento directo"},
        Case{"tradicional", "OD", "SN", "objeto directo"}, Case{"funcionalista", "Impl", "SN", "implemento"}}) {
    SCOPED_TRACE(c.profile);
    const school::SchoolTerms terms = shippedTerms(c.profile);
    const std::string label = c.function + ":" + c.phrase;
    const TextAnalysis outline = schoolTextAnalysis(written, {}, terms);
    // Four spaces of indent are two levels under the root, O then PV then the object. The runs of
    // spaces after the name and the label are left open because the column widths follow the
    // longest entry, which differs between profiles.
    EXPECT_TRUE(std::regex_search(outline.output, std::regex("\n    " + c.name + " +" + label + " +un libro\n")))
        << outline.output;
    EXPECT_NE(outline.output.find(bracketLine), std::string::npos) << outline.output;

    TreePictureRequest tree;
    tree.svgFile = "a.svg";
    tree.latexFile = "a.tex";
    const TextAnalysis drawn = schoolTextAnalysis(written, tree, terms);
    // The tree picture sets function and phrase as separate lines, so the function is a text
    // element of its own. The boxes further down join them as one label, such as "OD: SN".
    EXPECT_NE(drawn.pictures.svg.find(">" + c.function + "</text>"), std::string::npos) << drawn.pictures.svg;
    EXPECT_NE(drawn.pictures.latex.find("[{" + c.function + "\\\\" + c.phrase + "}"), std::string::npos)
        << drawn.pictures.latex;
    EXPECT_NE(drawn.output.find(bracketLine), std::string::npos);

    // Copying the tree request keeps both picture files asked for, so the same call yields the
    // boxes as text, SVG and LaTeX.
    TreePictureRequest boxes = tree;
    boxes.boxes = true;
    const TextAnalysis boxed = schoolTextAnalysis(written, boxes, terms);
    const std::string boxLabel = c.function + ": " + c.phrase;
    EXPECT_TRUE(std::regex_search(boxed.output, std::regex("│ *" + boxLabel + " *│"))) << boxed.output;
    EXPECT_NE(boxed.pictures.svg.find(">" + boxLabel + "</text>"), std::string::npos) << boxed.pictures.svg;
    EXPECT_NE(boxed.pictures.latex.find("{" + boxLabel + "}"), std::string::npos) << boxed.pictures.latex;
    EXPECT_NE(boxed.output.find(bracketLine), std::string::npos);
  }
}

// Gives each test its own folder with a small vocabulary and no analisis.esc, so a plain run with
// --escolar meets a missing knowledge file. Tests that need the analysis to start name vacio.esc,
// which has a comment and no records: it loads, and the sentences are then refused.
class SchoolCommandLine : public ::testing::Test {
 protected:
  SchoolCommandLine() {
    folder.write("analisis.len", test_support::smallVocabularyFile());
    folder.write("vacio.esc", "% sin registros\r\n");
  }
  // Runs the built program on the test's folder, so relative names in the arguments, such as
  // --svg=escolar.svg, can be read back through the same folder object. Tests that need another
  // environment build their own setup and call runProgram directly.
  test_support::ProgramRun run(const std::vector<std::string>& arguments) {
    test_support::RunSetup setup;
    setup.folder = folder.path();
    return test_support::runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }
  TemporaryFolder folder;
};

// The system's reason is in the user's language; an empty knowledge file
// is named as such, whatever the language.
TEST_F(SchoolCommandLine, TheKnowledgeFilesProblemsInASpanishLocale) {
  // setlocale returns null when the system lacks the locale. The expected message could not be
  // formed then, so the test is skipped rather than failed.
  if (!std::setlocale(LC_MESSAGES, "es_ES.UTF-8")) GTEST_SKIP() << "no es_ES.UTF-8 locale here";
  // The text is copied into a string before the locale changes back, because strerror may reuse
  // its buffer in a later call.
  const std::string missing = std::strerror(ENOENT);  // as the program finds it in that locale
  // The locale belongs to the whole test process, so it is put back before anything else runs. The
  // program gets its language from the environment set below, not from this call.
  std::setlocale(LC_MESSAGES, "C");
  // Blank lines alone count as an empty file, unlike vacio.esc, whose comment line is enough for
  // the file to be accepted.
  folder.write("nada.esc", "\r\n\r\n");
  test_support::RunSetup setup;
  setup.folder = folder.path();
  setup.environment = {"LC_ALL=es_ES.UTF-8"};
  struct Case {
    const char* file;
    std::string problem;
  };
  for (const Case& c : {Case{"otro.esc", "otro.esc: " + missing}, Case{"nada.esc", "nada.esc está vacío"}}) {
    const auto result = test_support::runProgram(
        QUERVAL_BINARY, {"--escolar", "--knowledge=" + std::string(c.file), "Juan come."}, folder.path(), setup);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "querval: el análisis escolar no está disponible: " + c.problem + "\n");
  }
}

// The starter files of share/, with which the conventions' examples are analysed.
class StarterSchoolCommandLine : public SchoolCommandLine {
 protected:
  // The base constructor has already run, so the vocabulary from share/ takes the place of the
  // small one under the same name. The knowledge file goes beside it, where the program looks by
  // default, and so these tests need no --knowledge.
  StarterSchoolCommandLine() {
    for (const char* name : {"analisis.len", "analisis.esc"})
      folder.write(name, test_support::fileText(std::string(SOURCE_FOLDER "/share/") + name));
  }
};

// The search goes on one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". An empty part would be found at every position and give the length plus one.
int countOf(const std::string& text, std::string_view part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The expected lines end in a line break so that they can be joined: a bracket line followed by
// its classification is what the program must print without a gap.
constexpr std::string_view kPatos =
    "[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CC:SP [E en] [Térm:SN [Det el] [N estanque]]]]]\n";
// The subject in parentheses stands for no word of the sentence; it is the omitted one, labelled
// SO.
constexpr std::string_view kAyer =
    "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella]] "
    "[CC:SP [E con] [Térm:SN [Det los] [N abuelos]]]]]\n";
constexpr std::string_view kIntransitive =
    "Clasificación: modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, "
    "intransitiva, personal\n";
// Differs from the line above in transitiva alone: the sentence with paella has a CD, the one
// about the ducks has none.
constexpr std::string_view kTransitive =
    "Clasificación: modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, "
    "transitiva, personal\n";

TEST_F(StarterSchoolCommandLine, ASentenceAnalysedGivesItsOutlineOneBracketLineItsClassificationAndStatusZero) {
  const auto result = run({"--escolar", "Los patos nadan en el estanque."});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  // The check stops before the word class of "Los", so it pins the layout and not what the shipped
  // vocabulary says about each word.
  EXPECT_TRUE(result.out.starts_with("Frase: Los patos nadan en el estanque.\n   Los : ")) << result.out;
  EXPECT_NE(result.out.find("\n\noración   "), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n  sujeto   "), std::string::npos) << result.out;
  // The two line breaks demand a blank line before the bracket line, and ends_with demands that
  // nothing follows the classification.
  EXPECT_TRUE(result.out.ends_with("\n\n" + std::string(kPatos) + std::string(kIntransitive))) << result.out;
  EXPECT_EQ(countOf(result.out, "[O"), 1);
  // The program's tree is not printed.
  EXPECT_EQ(result.out.find("NúCL"), std::string::npos) << result.out;
}

TEST_F(StarterSchoolCommandLine, EverySentenceGetsItsOwnLineAndARefusalMakesTheStatusOne) {
  // The first line holds two sentences and the second holds one, so the test sees that sentences
  // are told apart within a line as well as between lines.
  folder.write("frases.txt",
               "Los patos nadan en el estanque. Ayer comimos paella con los abuelos.\n"
               "Porque llueve mucho.\n");
  const auto result = run({"--escolar", "-f", "frases.txt"});
  // One refusal among three sentences is enough for status 1, although the other two are analysed
  // and printed in full.
  EXPECT_EQ(result.status, 1) << result.out << result.err;
  EXPECT_EQ(countOf(result.out, "\n[O "), 2) << result.out;
  EXPECT_NE(result.out.find("\n" + std::string(kPatos) + std::string(kIntransitive)), std::string::npos) << result.out;
  // Joining the classification to the next "Frase:" pins the single blank line between two
  // sentences.
  EXPECT_NE(result.out.find("\n" + std::string(kAyer) + std::string(kTransitive) + "\nFrase: Porque llueve mucho.\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(countOf(result.out, "\nClasificación: "), 2) << result.out;  // none for the refused sentence
  EXPECT_TRUE(result.out.ends_with("\n\nno hay oración principal: «Porque» introduce una subordinada\n")) << result.out;
}

TEST_F(StarterSchoolCommandLine, ThePicturesAreTheSchoolTreesNumberedBySentence) {
  // With two sentences the number goes before the extension, so escolar.svg becomes escolar-1.svg.
  // A run with a single sentence keeps the name as given, as the tests below rely on.
  const auto result = run({"--escolar", "--svg=escolar.svg", "--latex=escolar.tex",
                           "Los patos nadan en el estanque. Porque llueve mucho."});
  EXPECT_EQ(result.status, 1) << result.err;
  const std::string svg = folder.read("escolar-1.svg");
  EXPECT_NE(svg.find("<title>Los patos nadan en el estanque.</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("class=\"function\" x=\""), std::string::npos);
  // With --noout xmllint parses the file and prints no copy of it; status 0 means that the SVG is
  // well-formed XML.
  EXPECT_EQ(test_support::shellStatus("xmllint --noout " + folder.file("escolar-1.svg")), 0);
  EXPECT_NE(folder.read("escolar-1.tex").find("[{Suj\\\\SN}, align=center"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("escolar-2.svg")));  // the refused sentence has none
}

TEST_F(StarterSchoolCommandLine, TheBoxesAreWrittenInsteadOfTheOutlineAndDrawnAsSvg) {
  const auto result = run({"--cajas", "--svg=cajas.svg", "Los patos nadan en el estanque."});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.find("oración"), std::string::npos) << result.out;
  // The widths follow from the words. Under PV stand nadan (5), en (3), el (5) and estanque (8);
  // with three gaps of one that makes 24, which is 22 between the borders. Suj gets 5 + 1 + 5 =
  // 11, which is 9 between the borders.
  EXPECT_NE(result.out.find("\n│ Suj: SN │ │        PV: SV        │\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n\n" + std::string(kPatos)), std::string::npos) << result.out;
  const std::string file = test_support::shellQuoted(folder.file("cajas.svg"));
  EXPECT_EQ(test_support::shellStatus("xmllint --noout " + file), 0);
  // The SVG elements are in a namespace, where a plain //text would match nothing, hence
  // local-name(). The step is an ASSERT because the count is read from the file it writes.
  ASSERT_EQ(test_support::shellStatus("xmllint --xpath 'count(//*[local-name()=\"text\"][@class=\"label\"])' " + file +
                                      " >" + test_support::shellQuoted(folder.file("labels.txt"))),
            0);
  // The ten are Suj, Det and N, then PV, N, CC, E, Térm, Det and N. The root O has no box.
  EXPECT_EQ(folder.read("labels.txt"), "10\n");  // one a part of the analysis
}

TEST_F(StarterSchoolCommandLine, TheTermsComeFromAProfileAFileOrTheFileBesideTheVocabulary) {
  const std::string sentence = "Mi abuela me regaló un libro.";
  const std::string bracketLine =
      "\n[O [Suj:SN [Det Mi] [N abuela]] [PV:SV [CI me] [N regaló] [CD:SN [Det un] [N libro]]]]\n";
  const auto named = run({"--escolar", "--terminos=tradicional", sentence});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(std::regex_search(named.out, std::regex("\n    objeto directo +OD:SN +un libro\n"))) << named.out;
  EXPECT_NE(named.out.find(bracketLine), std::string::npos) << named.out;
  const auto key = run({"--escolar", "--terminos=tradicional", "--clave-hoja=clave.tex", sentence});
  ASSERT_EQ(key.status, 0) << key.err;
  EXPECT_NE(folder.read("clave.tex").find("OD: SN"), std::string::npos) << "a sheet's key in the same terms";

  // A terms file may rename a single label; the rest keep their usual names, so the object shows
  // as "Impl: SN". The arguments are the label in the analysis, the short label to show and the
  // full name for the outline. No option is given in the next run: lying beside the vocabulary is
  // enough.
  folder.write("analisis.ter", "termino(\"CD\",\"Impl\",\"implemento\")\r\n");
  const auto beside = run({"--cajas", sentence});
  ASSERT_EQ(beside.status, 0) << beside.err;
  EXPECT_NE(beside.out.find("Impl: SN"), std::string::npos) << beside.out;
  EXPECT_NE(beside.out.find(bracketLine), std::string::npos) << beside.out;

  // This file renames CI and leaves CD alone, while analisis.ter is still in the folder. Seeing
  // "CD: SN" and not "Impl: SN" therefore shows that a named file replaces the one beside the
  // vocabulary and is not merged with it.
  folder.write("mios.ter", "termino(\"CI\",\"OI\",\"objeto indirecto\")\n");
  const auto file = run({"--cajas", "--terminos=mios.ter", sentence});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_NE(file.out.find("│OI│"), std::string::npos) << file.out;
  EXPECT_NE(file.out.find("CD: SN"), std::string::npos) << "the file beside the vocabulary is not read\n" << file.out;
}

TEST_F(StarterSchoolCommandLine, AnUnknownProfileOrAFaultyTermsFileStopsBeforeAnyAnalysis) {
  folder.write("malo.ter",
               "% mis términos\ntermino(\"CD\",\"OD\",\"objeto directo\")\ntermino(\"OD\",\"OD\",\"objeto\")\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Case& c : {
           Case{
               {"--escolar", "--terminos=alarcos", "Ana come."},
               "querval: '--terminos' no conoce el perfil 'alarcos'; los perfiles son convenciones, rae, tradicional y "
               "funcionalista, o da un ARCHIVO de términos\nPrueba 'querval --help' para más información.\n"},
           Case{{"--escolar", "--terminos=malo.ter", "Ana come."},
                "querval: malo.ter: línea 3: «OD» no es ninguna etiqueta del análisis escolar: "
                "termino(\"OD\",\"OD\",\"objeto\")\n"},
           Case{{"--terminos=rae", "Ana come."},
                "querval: la opción '--terminos' solo sirve con '--escolar' o '--cajas'\n"
                "Prueba 'querval --help' para más información.\n"},
       }) {
    const auto result = run(c.arguments);
    // Every case needs at least two arguments, since the second one identifies it in a failure.
    EXPECT_EQ(result.status, 2) << c.arguments[1];
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(StarterSchoolCommandLine, TheBoxesKeepTheirWidthsAndPointsInASpanishLocale) {
  test_support::RunSetup setup;
  setup.folder = folder.path();
  setup.environment = {"LC_ALL=es_ES.UTF-8"};
  const std::string sentence =
      "Mis primos preparan una obra de teatro muy divertida para las familias de los alumnos del colegio de la "
      "ciudad.";
  // The scale of 1.5 and the long sentence bring fractions into the pictures, without which a
  // wrong decimal sign could not show.
  const auto spanish = test_support::runProgram(
      QUERVAL_BINARY, {"--cajas", "--svg=cajas.svg", "--latex=cajas.tex", "--picture-scale=1.5", sentence},
      folder.path(), setup);
  ASSERT_EQ(spanish.status, 0) << spanish.err;
  // The second run asks for no pictures and sets no locale, so the comparison also shows that
  // writing pictures leaves the text as it was.
  EXPECT_EQ(spanish.out, run({"--cajas", sentence}).out) << "the same boxes in every locale";
  // A line that starts with the verb right after a blank line means that the predicate begins a
  // new block at the left edge.
  EXPECT_NE(spanish.out.find("\n\npreparan "), std::string::npos) << "wrapped before the predicate\n" << spanish.out;
  // A decimal comma would show as a number "12,5" in an attribute or a
  // transform, or as a third number in a TikZ point "(12,5,7)".
  const std::pair<std::string, std::regex> pictures[] = {
      {"cajas.svg", std::regex("[=\"(]-?[0-9]+,[0-9]")},
      {"cajas.tex", std::regex("\\(-?[0-9.]+,-?[0-9.]+,|=-?[0-9]+,[0-9]")}};
  for (const auto& [name, decimalComma] : pictures) {
    const std::string picture = folder.read(name);
    // Proves that the picture holds a fraction at all, so that the absence of a decimal comma
    // below means something. The pattern takes both forms, "scale(0.8" in SVG and "scale=0.8" in
    // TikZ.
    EXPECT_TRUE(std::regex_search(picture, std::regex("scale[=(]0\\.[0-9]"))) << name << " scales the predicate down";
    EXPECT_FALSE(std::regex_search(picture, decimalComma)) << picture;
  }
  EXPECT_NE(folder.read("cajas.tex").find("\\begin{tikzpicture}"), std::string::npos);
}

// The words pdftotext reads in a PDF of the folder, one a line, whatever
// page they stand on.
std::string pdfWords(const TemporaryFolder& folder, const std::string& name) {
  // tr turns spaces, page breaks and line breaks into line breaks and squeezes runs of them, which
  // leaves one word a line.
  const int status =
      test_support::shellStatus("pdftotext -enc UTF-8 " + test_support::shellQuoted(folder.file(name)) +
                                " - | tr -s ' \\f\\n' '\\n' >" + test_support::shellQuoted(folder.file(name + ".txt")));
  // The line break put in front lets a search for a word between two line breaks find the first
  // word as well. The failure text has no line breaks, so such a search finds nothing in it and
  // the checks for expected words fail.
  return status == 0 ? "\n" + folder.read(name + ".txt") : "pdftotext failed";
}

TEST_F(StarterSchoolCommandLine, PngAndPdfDrawTheSchoolTreeAndTheWorksheetBlanksItsFunctions) {
  const std::string sentence = "Los patos nadan en el estanque.";
  const auto drawn = run({"--escolar", "--png=escolar.png", "--pdf=escolar.pdf", sentence});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  // These are the first six bytes of the PNG signature. The hexadecimal escape ends before the P,
  // which is not a hexadecimal digit.
  EXPECT_TRUE(folder.read("escolar.png").starts_with("\x89PNG\r\n"));
  const auto worksheet = run({"--escolar", "--worksheet", "--pdf=ficha.pdf", "--latex=ficha.tex", sentence});
  ASSERT_EQ(worksheet.status, 0) << worksheet.err;
  const std::string words = pdfWords(folder, "escolar.pdf"), blank = pdfWords(folder, "ficha.pdf");
  // Each function is looked for in both files: finding it in the drawn tree shows that the search
  // works, and only then does its absence from the worksheet prove a blank.
  for (const std::string function : {"Suj", "PV", "CC", "Térm"}) {
    EXPECT_NE(words.find("\n" + function + "\n"), std::string::npos) << function << " in" << words;
    EXPECT_EQ(blank.find("\n" + function + "\n"), std::string::npos) << function << " in" << blank;
  }
  for (const std::string word : {"Los", "patos", "nadan", "en", "el", "estanque"}) {
    EXPECT_NE(words.find("\n" + word + "\n"), std::string::npos) << word << " in" << words;
    EXPECT_NE(blank.find("\n" + word + "\n"), std::string::npos) << word << " in" << blank;
  }
  EXPECT_NE(words.find("\nModalidad:\n"), std::string::npos) << "the classification under the tree" << words;
  EXPECT_EQ(blank.find("\nModalidad:\n"), std::string::npos) << "but not on the worksheet" << blank;
  // Function and phrase are replaced by the same empty box of fixed width, so the size of a blank
  // does not depend on the label it hides. The strut keeps the height of a line, and the rule
  // between the two still shows where each goes.
  const std::string blankLabel = "\\makebox[3.6em]{\\strut}";
  EXPECT_NE(folder.read("ficha.tex").find("[{" + blankLabel + "\\\\\\hline " + blankLabel + "}, align=center, draw"),
            std::string::npos)
      << folder.read("ficha.tex");
}

TEST_F(StarterSchoolCommandLine, TheBoxesAreDrawnAsPngAndPdfWithTheClassificationUnderThem) {
  // The sentence brings in parts the simpler ones lack: an omitted subject, a relative clause with
  // its link, and so the structure "compleja".
  const std::string sentence = "Ayer comimos la tarta que hizo Ana.";
  const auto drawn = run({"--cajas", "--png=cajas.png", "--pdf=cajas.pdf", sentence});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(folder.read("cajas.png").starts_with("\x89PNG\r\n"));
  const std::string words = pdfWords(folder, "cajas.pdf");
  for (const std::string text : {"Ayer", "Ana", "SO", "(nosotros)", "PSAdj", "Nexo", "Modalidad:", "compleja"})
    EXPECT_NE(words.find("\n" + text + "\n"), std::string::npos) << text << " in" << words;
  const auto worksheet = run({"--cajas", "--worksheet", "--pdf=ficha.pdf", sentence});
  ASSERT_EQ(worksheet.status, 0) << worksheet.err;
  const std::string blank = pdfWords(folder, "ficha.pdf");
  // A word of the sentence must be there first, so that the missing labels below come from
  // blanking and not from an empty page.
  EXPECT_NE(blank.find("\ntarta\n"), std::string::npos) << blank;
  for (const std::string text : {"SO", "PSAdj", "Nexo", "Modalidad:", "compleja"})
    EXPECT_EQ(blank.find("\n" + text + "\n"), std::string::npos) << text << " in" << blank;
}

TEST_F(StarterSchoolCommandLine, ASheetAndItsKeyNumberTheSentencesOfAFileAlike) {
  // The refused sentence stands second on purpose. Were it counted, the next ones would be 3 and
  // 4; they must be 2 and 3 on the sheet and on its key.
  folder.write(
      "frases.txt",
      "Los patos nadan en el estanque.\nSe me olvidó el libro.\nMi hermana es muy alta.\nMe gustan las fresas.\n");
  const auto result = run({"-f", "frases.txt", "--hoja=hoja.pdf", "--clave-hoja=clave.tex"});
  EXPECT_EQ(result.status, 1) << "one sentence is refused\n" << result.err;
  // The key is written as LaTeX and has to be compiled before its words can be read. The two
  // options keep pdflatex from waiting for input on an error, and its output goes to a file that
  // is shown if the step fails.
  ASSERT_EQ(test_support::shellStatus("cd " + test_support::shellQuoted(folder.path()) +
                                      " && pdflatex -interaction=nonstopmode -halt-on-error clave.tex >log 2>&1"),
            0)
      << folder.read("log");
  const std::string sheet = pdfWords(folder, "hoja.pdf"), key = pdfWords(folder, "clave.pdf");
  // The refused sentence has no key and is left out; the others are numbered 1 to 3 on both.
  for (const std::string& text : {sheet, key}) {
    const auto first = text.find("\n1.\nLos\n"), second = text.find("\n2.\nMi\n"), third = text.find("\n3.\nMe\n");
    // npos is the largest value of its type, so the rising order together with third not being
    // npos proves that all three were found.
    EXPECT_TRUE(first < second && second < third && third != std::string::npos) << text;
    EXPECT_EQ(text.find("olvidó"), std::string::npos) << text;
  }
  // The colon belongs to the joined label "Suj: SN", which pdftotext splits at the space; in the
  // tree pictures the function stands alone without it.
  EXPECT_EQ(sheet.find("\nSuj:\n"), std::string::npos) << "the sheet gives no answer" << sheet;
  EXPECT_NE(key.find("\nSuj:\n"), std::string::npos) << key;
  EXPECT_NE(key.find("\ncopulativa,\n"), std::string::npos) << "the classifications" << key;
}

TEST_F(StarterSchoolCommandLine, PictureNumbersKeepTheirPointInASpanishLocale) {
  test_support::RunSetup setup;
  setup.folder = folder.path();
  setup.environment = {"LC_ALL=es_ES.UTF-8"};
  const auto result = test_support::runProgram(
      QUERVAL_BINARY, {"--escolar", "--svg=escolar.svg", "Los patos nadan en el estanque."}, folder.path(), setup);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string svg = folder.read("escolar.svg");
  // Here the comma is looked for in attribute values alone. The next check asks for at least one x
  // with a fraction, so that the pattern has a number to judge.
  EXPECT_FALSE(std::regex_search(svg, std::regex("=\"-?[0-9]+,[0-9]"))) << svg;
  EXPECT_TRUE(std::regex_search(svg, std::regex("x=\"[0-9]+\\.[0-9]"))) << svg;
}

TEST_F(SchoolCommandLine, ALineWithoutWordsOrTooLongIsAProblemAsInTheProgramsReading) {
  // Punctuation alone leaves no word to analyse. Such a problem goes to the error output with the
  // number of the sentence and gives status 1, whereas a missing knowledge file gives status 2.
  const auto noWords = run({"--escolar", "--knowledge=vacio.esc", "¡...!"});
  EXPECT_EQ(noWords.status, 1);
  EXPECT_EQ(noWords.out, "");
  EXPECT_EQ(noWords.err, "querval: frase 1: la frase no tiene ninguna palabra\n");
  std::string words;
  // 301 words are one more than the limit of 300, and without a full stop they stay one sentence.
  for (int i = 0; i < 301; ++i) words += "ja ";
  const auto tooLong = run({"--escolar", "--knowledge=vacio.esc", words});
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_EQ(tooLong.err, "querval: frase 1: la frase tiene más de 300 palabras; no se analiza\n");
}

TEST_F(SchoolCommandLine, AMissingKnowledgeFileIsOneMessageAndNothingIsAnalysed) {
  // Two sentences are given but the message is expected once, because the knowledge file is needed
  // before the first of them. The English reason is the system's own text and holds in a locale
  // without translations.
  const auto missing = run({"--escolar", "Juan come.", "Ana bebe."});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "querval: el análisis escolar no está disponible: analisis.esc: No such file or directory\n");
  const auto named = run({"--escolar", "--knowledge=otro.esc", "Juan come."});
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.err, "querval: el análisis escolar no está disponible: otro.esc: No such file or directory\n");
  // By default it is looked for next to the vocabulary.
  std::filesystem::create_directory(folder.file("otra"));
  // The default path follows the folder of the vocabulary and not its name: otra/v.len leads to
  // otra/analisis.esc.
  folder.write("otra/v.len", test_support::smallVocabularyFile());
  const auto beside = run({"--escolar", "-l", "otra/v.len", "Juan come."});
  EXPECT_EQ(beside.err,
            "querval: el análisis escolar no está disponible: otra/analisis.esc: No such file or directory\n");
  // A folder under the given name is reported with the system's reason for it, not as a missing or
  // an empty file.
  std::filesystem::create_directory(folder.file("carpeta.esc"));
  EXPECT_EQ(run({"--escolar", "--knowledge=carpeta.esc", "Juan come."}).err,
            "querval: el análisis escolar no está disponible: carpeta.esc: Is a directory\n");
  // The same command as before now finds the file, so its error output becomes empty. The status
  // is left unchecked, since a file without records leads to a refusal.
  folder.write("otra/analisis.esc", "% nada\r\n");
  EXPECT_EQ(run({"--escolar", "-l", "otra/v.len", "Juan come."}).err, "");
  // Without --escolar the file is not looked for.
  EXPECT_EQ(run({"come"}).status, 0);
}

TEST_F(SchoolCommandLine, EverySentenceOfALineIsAnalysedAndARefusalIsNotRecognised) {
  const auto refused = run({"--escolar", "--knowledge=vacio.esc", "Juan come. Juan bebe."});
  // A refusal is a result and not an error: it goes to the normal output and leaves the error
  // output empty, yet the status is 1.
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.out.find("Frase: Juan come.\n"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("\n\nFrase: Juan bebe.\n"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.out.find("[O"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.err, "");
}

}  // namespace
}  // namespace querval
