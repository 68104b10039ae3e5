/*
 * Turns the text of the knowledge file into the tables of Facts, or into one message about the
 * first line that fails. loadSchoolKnowledge fetches the file and turns back contents that would
 * be misread; readSchoolKnowledge cuts it into lines, converts them to UTF-8 and hands each parsed
 * record to storeRecord. That function picks the table by record name and argument count, with
 * small helpers that translate texts into persons, tenses, cases and genders and return nothing
 * for a text they do not know. One rejected record ends the load, and the ending tables are sorted
 * once every line is in.
 */
#include "school/school_knowledge.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "console/cp437.h"
#include "school/knowledge_facts.h"
#include "system/files.h"
#include "system/text_shape.h"
#include "vocabulary/record_line.h"

namespace querval::school {

// The special members are defined here, where knowledge_facts.h has made Facts complete: the
// header only declares it, and unique_ptr needs the whole type to delete it. A moved-from object
// holds no Facts, so facts() must not be called on it until it is assigned again.
SchoolKnowledge::SchoolKnowledge() : facts_(std::make_unique<Facts>()) {}
SchoolKnowledge::~SchoolKnowledge() = default;
SchoolKnowledge::SchoolKnowledge(SchoolKnowledge&&) noexcept = default;
SchoolKnowledge& SchoolKnowledge::operator=(SchoolKnowledge&&) noexcept = default;

// One verb may have several prepositions, each its own entry, so the whole range under the verb is
// searched. A verb with no entry gives an empty range and false.
bool SchoolKnowledge::Facts::takesRegime(std::string_view verb, std::string_view preposition) const {
  const auto [first, last] = regimes.equal_range(std::string(verb));
  return std::any_of(first, last, [&](const auto& entry) { return entry.second == preposition; });
}

namespace {

// Returns a set of bits, bit p for person p: "1/3" gives 2 + 8 = 10. Bit 0 stays unused. A text
// without digits, such as "" or "/", gives nothing, so a finite inflection has at least one
// person.
std::optional<std::uint8_t> personsOf(std::string_view text) {
  std::uint8_t persons = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '1' && text[i] <= '3') persons |= static_cast<std::uint8_t>(1u << (text[i] - '0'));
    else if (text[i] != '/') return std::nullopt;
  }
  return persons == 0 ? std::nullopt : std::optional(persons);
}

std::optional<VerbForm> nonFiniteForm(std::string_view text) {
  if (text == "infinitivo") return VerbForm::infinitive;
  if (text == "gerundio") return VerbForm::gerund;
  if (text == "participio") return VerbForm::participle;
  return std::nullopt;
}

// The inflection written as ("1/3","sg") or ("participio").
std::optional<Inflection> inflectionOf(const std::vector<std::string>& arguments, std::size_t from) {
  // The count of arguments decides the reading: one text left from this position is a non-finite
  // form, two are persons and number. For a "forma" record, read from 2, three arguments mean a
  // non-finite form and four a finite one.
  if (arguments.size() == from + 1) {
    const auto form = nonFiniteForm(arguments[from]);
    if (!form) return std::nullopt;
    return Inflection{*form, 0, false};
  }
  // More than two texts may follow, since "clitico" keeps its case after the person and number.
  if (arguments.size() < from + 2) return std::nullopt;
  const auto persons = personsOf(arguments[from]);
  if (!persons || (arguments[from + 1] != "sg" && arguments[from + 1] != "pl")) return std::nullopt;
  return Inflection{VerbForm::finite, *persons, arguments[from + 1] == "pl"};
}

std::optional<CliticCase> cliticCaseOf(std::string_view text) {
  if (text == "cd") return CliticCase::direct;
  if (text == "ci") return CliticCase::indirect;
  if (text == "cd/ci") return CliticCase::either;
  if (text == "se") return CliticCase::se;
  return std::nullopt;
}

std::optional<Person> personOf(const std::vector<std::string>& arguments, std::size_t from) {
  const auto inflection = inflectionOf(arguments, from);
  if (!inflection || inflection->form != VerbForm::finite) return std::nullopt;
  // Reduces the set to a single person, the highest one named: "1/3" ends as 3 because the later
  // match overwrites the earlier.
  int person = 3;
  for (int p = 1; p <= 3; ++p)
    if (inflection->persons & (1u << p)) person = p;
  return Person{person, inflection->plural};
}

// The names are compared in UTF-8 and must match whole, accents included, so the line has to be
// converted from code page 437 before it gets here.
std::optional<Tense> tenseOf(std::string_view text) {
  // clang-format off
  static constexpr std::array<std::pair<std::string_view, Tense>, 8> kTenses = {{
      {"presente",              Tense::present},
      {"imperativo",            Tense::imperative},
      {"subjuntivo presente",   Tense::presentSubjunctive},
      {"subjuntivo imperfecto", Tense::pastSubjunctive},
      {"futuro",                Tense::future},
      {"condicional",           Tense::conditional},
      {"pretérito",       Tense::preterite},
      {"indicativo",            Tense::indicative},
  }};
  // clang-format on
  for (const auto& [name, tense] : kTenses)
    if (text == name) return tense;
  return std::nullopt;
}

// deseo("ojalá"), deseo("así","subjuntivo presente"), deseo("quién","subjuntivo").
std::optional<Wish> wishOf(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1) return Wish{};
  // "subjuntivo" alone is not among the names tenseOf knows, so it has to be caught before that
  // call or the record would be rejected.
  if (arguments[1] == "subjuntivo") return Wish{false, true, Tense::presentSubjunctive};
  const auto tense = tenseOf(arguments[1]);
  if (!tense) return std::nullopt;
  return Wish{false, false, *tense};
}

std::optional<std::uint8_t> genderOf(std::string_view text) {
  if (text == "m") return kMasculine;
  if (text == "f") return kFeminine;
  if (text == "mf") return kAnyGender;
  return std::nullopt;
}

// genero("ión","f","final") or genero("el","m","palabra").
bool storeGender(SchoolKnowledge::Facts& facts, const std::vector<std::string>& a) {
  // An unknown gender or an unknown third text rejects the record before anything is stored.
  const auto gender = genderOf(a[1]);
  if (!gender) return false;
  if (a[2] == "final") facts.genderEndings.push_back({a[0], *gender});
  else if (a[2] == "palabra") facts.genderWords[a[0]] = *gender;
  else return false;
  return true;
}

// "ar", "er" or "ir" ("reír" takes the endings of "ir").
std::string infinitiveEnding(std::string_view infinitive) {
  // The accented í takes two bytes in UTF-8, so the last two bytes of "reír" would begin in the
  // middle of that letter. Other infinitives give their last two bytes, "cantar" giving "ar", and
  // a text shorter than two bytes comes back whole.
  if (infinitive.ends_with("ír")) return "ir";
  return std::string(infinitive.substr(infinitive.size() < 2 ? 0 : infinitive.size() - 2));
}

// Stores the record; false when it is not one the file may hold.
bool storeRecord(SchoolKnowledge::Facts& facts, const RecordLine& record) {
  const auto& a = record.texts;
  // The position of a name in kWordListRecords is also the index of its list and the value of its
  // WordList, so the two orders must stay in step. These names are tried first and take exactly
  // one argument.
  const auto list = std::find(kWordListRecords.begin(), kWordListRecords.end(), record.name);
  if (list != kWordListRecords.end()) {
    if (a.size() != 1) return false;
    facts.lists[static_cast<std::size_t>(list - kWordListRecords.begin())].insert(a[0]);
    return true;
  }
  if (record.name == "forma" && (a.size() == 3 || a.size() == 4)) {
    const auto inflection = inflectionOf(a, 2);
    if (!inflection) return false;
    // Forms are appended, so one written form can keep several readings, each with its infinitive
    // and inflection.
    facts.forms[a[0]].push_back({a[1], *inflection});
    return true;
  }
  if (record.name == "final" && (a.size() == 3 || a.size() == 4)) {
    const auto inflection = inflectionOf(a, 2);
    if (!inflection) return false;
    facts.endings.push_back({a[0], a[1], *inflection});
    return true;
  }
  if (record.name == "raiz" && (a.size() == 2 || a.size() == 3)) {
    // The third argument states the ending class outright; without it the class is taken from the
    // infinitive.
    facts.stems[a[0]].push_back({a[1], a.size() == 3 ? a[2] : infinitiveEnding(a[1])});
    return true;
  }
  if (record.name == "perif" && a.size() == 3) {
    const auto form = nonFiniteForm(a[2]);
    if (!form) return false;
    facts.periphrases.push_back({a[0], a[1], *form});
    return true;
  }
  if (record.name == "regimen" && a.size() == 2) {
    facts.regimes.emplace(a[0], a[1]);
    return true;
  }
  if (record.name == "contrac" && a.size() == 3) {
    // Assigning by key means that a repeated record replaces the earlier one, as it also does for
    // clitics, wishes, link classes and the other tables filled this way.
    facts.contractions[a[0]] = {a[1], a[2]};
    return true;
  }
  if (record.name == "clitico" && a.size() == 4) {
    const auto person = personOf(a, 1);
    const auto kind = cliticCaseOf(a[3]);
    if (!person || !kind) return false;
    facts.clitics[a[0]] = {person->person, person->plural, *kind};
    return true;
  }
  if (record.name == "modofinal" && a.size() == 3) {
    const auto tense = tenseOf(a[2]);
    if (!tense) return false;
    facts.endingTenses.push_back({a[0], a[1], *tense});
    return true;
  }
  if (record.name == "modoforma" && a.size() == 2) {
    const auto tense = tenseOf(a[1]);
    if (!tense) return false;
    facts.formTenses.emplace(a[0], *tense);
    return true;
  }
  if (record.name == "deseo" && (a.size() == 1 || a.size() == 2)) {
    const auto wish = wishOf(a);
    if (!wish) return false;
    facts.wishes[a[0]] = *wish;
    return true;
  }
  if (record.name == "claselink" && a.size() == 2) {
    facts.linkClasses[a[0]] = a[1];
    return true;
  }
  if (record.name == "distrib" && a.size() == 2) {
    facts.distributivePairs.emplace_back(a[0], a[1]);
    return true;
  }
  if (record.name == "impersonal" && (a.size() == 1 || a.size() == 2)) {
    // The optional second argument must be the record name of a word list and is stored as that
    // list's WordList. Without it the verb is stored with no list.
    std::optional<WordList> with;
    if (a.size() == 2) {
      const auto named = std::find(kWordListRecords.begin(), kWordListRecords.end(), a[1]);
      if (named == kWordListRecords.end()) return false;
      with = static_cast<WordList>(named - kWordListRecords.begin());
    }
    facts.impersonals[a[0]] = with;
    return true;
  }
  if (record.name == "pronexo" && (a.size() == 1 || (a.size() == 2 && a[1] == "persona"))) {
    // The stored flag is true just when the second argument "persona" is present, the condition
    // above having refused any other text.
    facts.linkPronouns[a[0]] = a.size() == 2;
    return true;
  }
  if (record.name == "prepfundida" && a.size() == 2) {
    facts.fusedPrepositions[a[0]] = a[1];
    return true;
  }
  if (record.name == "genero" && a.size() == 3) return storeGender(facts, a);
  if (record.name == "femenino" && a.size() == 2) {
    facts.feminineEndings.emplace_back(a[0], a[1]);
    return true;
  }
  if ((record.name == "comparativo" || record.name == "consecutivo") && a.size() == 2) {
    // Both kinds share one table, and the flag tells a consecutive pair from a comparative one.
    facts.correlations.push_back({a[0], a[1], record.name == "consecutivo"});
    return true;
  }
  if (record.name == "sujeto" && a.size() == 3) {
    const auto person = personOf(a, 1);
    if (!person) return false;
    facts.subjectPronouns[a[0]] = *person;
    return true;
  }
  // Reached by an unknown name and also by a known name with the wrong number of arguments, so
  // both stop the load.
  return false;
}

}  // namespace

KnowledgeLoad readSchoolKnowledge(std::string_view text) {
  SchoolKnowledge knowledge;
  auto& facts = knowledge.facts();
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // Carriage returns go before the test for emptiness, so a blank line ending in CR LF still
    // counts as blank. Skipped lines have already been counted, which keeps the number in the
    // message true to the file.
    std::erase(line, '\r');
    if (line.empty() || line.front() == '%') continue;
    line = cp437ToUtf8(line, false);
    const auto record = readRecordLine(line);
    if (!record || !storeRecord(facts, *record)) {
      std::string problem("línea ");
      problem += std::to_string(lineNumber);
      problem += " del fichero del análisis escolar: no es un registro válido: ";
      problem += line;
      // The facts gathered so far are dropped with the local object: the caller gets either the
      // whole file or none of it.
      return {std::nullopt, problem, std::nullopt};
    }
  }
  // Longest endings come first, so a search that stops at its first match finds the most specific
  // one. Length is in bytes ("ión" counts 4), and the stable sort leaves endings of equal length
  // in file order.
  std::stable_sort(facts.endings.begin(), facts.endings.end(),
                   [](const Ending& a, const Ending& b) { return a.text.size() > b.text.size(); });
  std::stable_sort(facts.genderEndings.begin(), facts.genderEndings.end(),
                   [](const GenderMark& a, const GenderMark& b) { return a.text.size() > b.text.size(); });
  return {std::move(knowledge), {}, std::nullopt};
}

namespace {

KnowledgeLoad notAvailable(std::string_view why) {
  return {std::nullopt, "El análisis escolar no está disponible: " + std::string(why), std::nullopt};
}

}  // namespace

KnowledgeLoad loadSchoolKnowledge(const std::string& fileName) {
  const auto file = readFileText(fileName);
  // Only this failure carries the system's error as well as the message; the refusals below give a
  // message alone.
  if (!file)
    return {std::nullopt,
            "El análisis escolar no está disponible: no se puede leer " + shownName(fileName) + ": " +
                file.error().reasonText(),
            file.error()};
  const std::string_view text = withoutByteOrderMark(*file);
  // Without this test such a file would load as knowledge with empty tables, because the reader
  // skips blank lines and finds nothing to reject.
  if (holdsOnlyLineEnds(text)) return notAvailable(shownName(fileName) + " está vacío");
  // This must come before the reader, which splits at LF and erases CR: lines ended by CR alone
  // would run together into one, and a leading % would make all of it a comment.
  if (looksLikeCarriageReturnLines(text))
    return notAvailable(shownName(fileName) + ": las líneas acaban en CR solo; conviértelo con tr '\\r' '\\n'");
  return readSchoolKnowledge(text);
}

}  // namespace querval::school
