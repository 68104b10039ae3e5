/*
 * Loads the checker's test knowledge from records, each kept in the map, set or list its name
 * selects. Names with their own argument rules are handled directly in store; the rest go through
 * a table of plain pairs. One refused record discards everything loaded, and the result then
 * carries only the message.
 */
#include "checker/test_knowledge.h"

#include <utility>
#include <variant>
#include <vector>

#include "checker/record_file.h"

namespace querval::checker {

namespace {

using Pairs = std::map<std::string, std::string, std::less<>>;

Pairs* pairsNamed(TestKnowledge& knowledge, std::string_view name) {
  // Pointers to members let one table serve any TestKnowledge; another map of text pairs needs
  // only a row here.
  const std::pair<std::string_view, Pairs TestKnowledge::*> named[] = {
      {"pronombre", &TestKnowledge::pronounPlurals},
      {"verbo", &TestKnowledge::verbPlurals},
      {"final3", &TestKnowledge::endingPlurals},
      {"forma12", &TestKnowledge::personFormPlurals},
      {"adverbio", &TestKnowledge::adverbQuestions},
      {"circunstancia", &TestKnowledge::questionAdverbs},
      {"preposicion", &TestKnowledge::prepositionQuestions},
      {"preposicionpersona", &TestKnowledge::personQuestions},
      {"proposicion", &TestKnowledge::clauseQuestions}};
  for (const auto& [recordName, member] : named)
    if (recordName == name) return &(knowledge.*member);
  return nullptr;
}

// Arguments are checked before anything is stored. A repeated key in a map replaces the earlier
// value, while voice and person endings are appended in file order.
bool store(TestKnowledge& knowledge, const Record& record) {
  const auto& a = record.arguments;
  if (record.name == "det") {
    if (a.size() != 4 || (a[1] != "m" && a[1] != "f" && !a[1].empty()) || (a[2] != "sg" && a[2] != "pl")) return false;
    // An empty gender is stored as 0: "mi","","sg","mis" gives {0, false, "mis"}.
    knowledge.determiners[a[0]] = {a[1].empty() ? '\0' : a[1][0], a[2] == "pl", a[3]};
    return true;
  }
  if (record.name == "pasiva") {
    if (a.size() != 5 || (a[0] != "ar" && a[0] != "er" && a[0] != "ir")) return false;
    knowledge.voiceEndings.push_back({a[0], a[1], a[2], a[3], a[4]});
    return true;
  }
  if (record.name == "final12") {
    if (a.size() != 4 || (a[0] != "ar" && a[0] != "er" && a[0] != "ir") || (a[3] != "sí" && a[3] != "no")) return false;
    knowledge.personEndings.push_back({a[0], a[1], a[2], a[3] == "sí"});
    return true;
  }
  if (record.name == "genero" || record.name == "generonombre") {
    if (a.size() != 2 || (a[1] != "m" && a[1] != "f" && !a[1].empty())) return false;
    auto& genders = record.name == "genero" ? knowledge.genderEndings : knowledge.nounGenders;
    genders[a[0]] = a[1].empty() ? '\0' : a[1][0];
    return true;
  }
  if (record.name == "negativa" || record.name == "preposicionmovim") {
    if (a.size() != 1) return false;
    (record.name == "negativa" ? knowledge.negatives : knowledge.movementPrepositions).insert(a[0]);
    return true;
  }
  // Reached only by names not handled above, so an unknown name and a wrong number of arguments
  // are refused alike.
  Pairs* pairs = pairsNamed(knowledge, record.name);
  if (pairs == nullptr || a.size() != 2) return false;
  (*pairs)[a[0]] = a[1];
  return true;
}

}  // namespace

TestKnowledgeLoad readTestKnowledge(std::string_view cp437Text) {
  auto records = readRecords(cp437Text);
  if (auto* problem = std::get_if<std::string>(&records)) return {std::nullopt, std::move(*problem)};
  TestKnowledge knowledge;
  for (const Record& record : std::get<std::vector<Record>>(records))
    if (!store(knowledge, record))
      return {std::nullopt, "línea " + std::to_string(record.line) + ": un registro que este archivo no lleva"};
  return {std::move(knowledge), {}};
}

// The view points into the map's own text, so it must not outlive that entry. A key stored with an
// empty value looks the same as an absent one.
std::string_view lookUp(const std::map<std::string, std::string, std::less<>>& map, std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? std::string_view{} : std::string_view(found->second);
}

}  // namespace querval::checker
