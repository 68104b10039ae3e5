/*
 * Flattens an analysed sentence tree into a ClauseMap: the words in reading order, the clauses
 * they belong to, and a Spanish phrase naming the overall structure. One recursive descent appends
 * words and clauses and notes how neighbouring members are joined. Throughout it, the current size
 * of map_.words is the index of the next word, and path_ holds the nodes above, so names and
 * antecedents must be worked out before a clause's own words are walked. Afterwards the clauses
 * are renumbered by first word and the noted joins are turned into the structure phrase.
 */
#include "school/clause_map.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "school/school_word.h"
#include "system/unicode_text.h"

namespace querval::school {

// Splits at the first colon: "CD:PSSust" gives "PSSust", and a label without a colon is all kind.
// The view points into the label's storage, so it must not outlive it.
std::string_view kindOf(std::string_view label) {
  const auto colon = label.find(':');
  return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

// "CD:PSSust" gives "CD"; a bare label has no function and gives an empty view.
std::string_view functionOf(std::string_view label) {
  const auto colon = label.find(':');
  return colon == std::string_view::npos ? std::string_view() : label.substr(0, colon);
}

// Lower-cased words with single spaces between them, the form in which links are looked up in
// linkClasses.
std::string leafText(const SchoolNode& leaf) {
  std::string text;
  for (const std::string& word : leaf.words) {
    if (!text.empty()) text += ' ';
    text += lowerCaseText(word);
  }
  return text;
}

namespace {

constexpr std::string_view kOmittedSubject = "SO";
constexpr std::string_view kLink = "Nexo";

// Looks past the function, so "CD:PSSust" counts as a clause here although isMember, which
// compares the whole label, rejects it.
bool isClause(std::string_view label) {
  const auto kind = kindOf(label);
  return kind == "O" || kind.starts_with("PS");
}

// A bare member of coordinated or juxtaposed clauses.
bool isMember(const SchoolNode& node) { return node.label == "O" || node.label == "PSSust" || node.label == "PSAdj"; }

// One bare member among the direct children is enough. walkGroup relies on this, since it takes
// members.front() without a check.
bool isGroup(const SchoolNode& node) { return std::any_of(node.children.begin(), node.children.end(), isMember); }

// How two neighbouring members are joined.
enum class Join : std::uint8_t { link, distributive, comma, juxtaposition };

// A class of coordination, or juxtaposition, where it first shows.
struct JoinClass {
  // Index in map_.words where the join shows; joinNames sorts by it.
  std::size_t word;
  std::string name;
};

class ClauseMapper {
 public:
  ClauseMapper(const SchoolSentence& sentence, const SchoolKnowledge::Facts& facts)
      : sentence_(sentence), facts_(facts) {}

  // Moves map_ out at the end, so a mapper serves for one call.
  ClauseMap map(const SchoolNode& root) {
    if (isGroup(root)) walkGroup(root, {}, {}, true, kNoClause);
    else walk(root, newClause(root, "principal", "O", true, kNoClause));
    order();
    map_.structure = structure(isGroup(root));
    return std::move(map_);
  }

 private:
  std::size_t newClause(const SchoolNode& node, std::string name, std::string kind, bool mainLevel, std::size_t above) {
    TreeClause clause{&node, std::move(name), std::move(kind), mainLevel};
    // Provisional: order() replaces it with the clause's first own word, and it stays for a clause
    // that gets none.
    clause.firstWord = map_.words.size();
    clause.above = above;
    const auto link = std::find_if(node.children.begin(), node.children.end(),
                                   [](const SchoolNode& child) { return child.label == kLink; });
    // A link directly under a main-level clause is not recorded here; walk counts it as a join
    // instead.
    if (link != node.children.end() && !mainLevel) clause.link = &*link;
    map_.clauses.push_back(std::move(clause));
    return map_.clauses.size() - 1;
  }

  // The words of the subtree go to the clause, those of a clause inside it to that one.
  void walk(const SchoolNode& node, std::size_t clause) {
    if (node.children.empty()) {
      // An omitted subject must add no word, because word indices are compared with the beforeWord
      // of the sentence's marks.
      if (node.label == kOmittedSubject) return;
      if (node.label == kLink && clause != kNoClause && map_.clauses[clause].mainLevel && !path_.empty() &&
          path_.back() == map_.clauses[clause].node)
        noteLink(node, mainJoins_);  // a correlative link inside the first member
      for (const std::string& word : node.words) map_.words.push_back({lowerCaseText(word), &node, clause});
      return;
    }
    path_.push_back(&node);
    for (const SchoolNode& child : node.children) {
      if (isClause(child.label)) subordinate(child, clause);
      else walk(child, clause);
    }
    path_.pop_back();
  }

  void subordinate(const SchoolNode& node, std::size_t above) {
    const std::string kind(kindOf(node.label));
    // Named before anything below is walked: explicative() takes the present word count as the
    // clause's first word, and function() reads the phrase on top of path_.
    const std::string name = subordinateName(node, kind);
    if (isGroup(node)) {
      walkGroup(node, name, kind, false, above);
      return;
    }
    const std::size_t clause = newClause(node, name, kind, false, above);
    if (kind == "PSAdj") map_.clauses[clause].antecedent = antecedent();
    walk(node, clause);
  }

  // The N of the phrase a relative clause hangs from.
  const SchoolNode* antecedent() const {
    if (path_.empty()) return nullptr;
    const auto& siblings = path_.back()->children;
    const auto noun =
        std::find_if(siblings.begin(), siblings.end(), [](const SchoolNode& n) { return n.label == "N"; });
    return noun == siblings.end() ? nullptr : &*noun;
  }

  std::string subordinateName(const SchoolNode& node, std::string_view kind) const {
    if (kind == "PSSust") return std::string("subordinada sustantiva de ") + function(node);
    if (kind == "PSAdjSust") return std::string("subordinada adjetiva sustantivada de ") + function(node);
    if (kind == "PSAdj")
      return std::string(explicative() ? "subordinada adjetiva explicativa" : "subordinada adjetiva especificativa");
    constexpr std::string_view kAdverbial = "PSAdv-";
    if (kind.starts_with(kAdverbial))
      return std::string("subordinada adverbial de ") + std::string(kind.substr(kAdverbial.size()));
    return std::string(kind);
  }

  // The clause's function; a term's is that of its prepositional phrase,
  // and the bare one inside an adjective or adverb phrase makes CAdj, CAdv.
  std::string function(const SchoolNode& node) const {
    const std::string_view own = functionOf(node.label);
    if (own != "Térm" || path_.empty()) return std::string(own);
    const std::string_view phrase = functionOf(path_.back()->label);
    if (!phrase.empty()) return std::string(phrase);
    const std::string_view above = path_.size() < 2 ? std::string_view() : kindOf(path_[path_.size() - 2]->label);
    if (above == "SAdj") return "CAdj";
    if (above == "SAdv") return "CAdv";
    return "CN";
  }

  // A comma, a dash (the raya as Spanish writes it, or a hyphen for it) or
  // an opening bracket right before the relative's first word.
  bool explicative() const {
    static constexpr std::u32string_view kPauses = U",(-\u2013\u2014";
    // In "el libro, que leí" two words are stored when the relative is named and the comma has
    // beforeWord 2, so it is explicativa; without the comma it is especificativa.
    const std::size_t first = map_.words.size();
    return std::any_of(sentence_.marks.begin(), sentence_.marks.end(), [&](const SchoolSentence::Mark& mark) {
      return mark.beforeWord == first && kPauses.find(mark.mark) != std::u32string_view::npos;
    });
  }

  // Call before walking the link, so that the recorded position is the link's first word. A link
  // that linkClasses does not know adds no class, though walkGroup still treats the gap as linked.
  void noteLink(const SchoolNode& link, std::vector<JoinClass>& joins) {
    const auto known = facts_.linkClasses.find(leafText(link));
    if (known != facts_.linkClasses.end()) joins.push_back({map_.words.size(), known->second});
  }

  // Coordinated or juxtaposed members: main-level ones are named by how they
  // are joined, subordinate ones by the clause they make together.
  void walkGroup(const SchoolNode& group, const std::string& name, const std::string& kind, bool mainLevel,
                 std::size_t above) {
    std::vector<const SchoolNode*> members;
    for (const SchoolNode& child : group.children)
      if (isMember(child)) members.push_back(&child);
    // Indices, not pointers, because walking the members can grow map_.clauses. An id stays
    // kNoClause for a member that is itself a group, whose own members become the clauses.
    std::vector<std::size_t> ids(members.size(), kNoClause), starts(members.size(), 0);
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (isGroup(*members[m])) continue;
      ids[m] = newClause(*members[m], name, mainLevel ? "O" : kind, mainLevel, above);
      if (kind == "PSAdj") map_.clauses[ids[m]].antecedent = antecedent();
    }
    if (!mainLevel && ids.front() != kNoClause) {
      // The first link counts as shared only if it stands before the first member, which the
      // addresses tell since both lie in the same children vector. It goes to the first member
      // unless that one has a link of its own.
      const auto shared = std::find_if(group.children.begin(), group.children.end(),
                                       [](const SchoolNode& child) { return child.label == kLink; });
      if (shared != group.children.end() && &*shared < members.front() && !map_.clauses[ids.front()].link)
        map_.clauses[ids.front()].link = &*shared;
    }
    auto& joins = mainLevel ? mainJoins_ : subordinateJoins_;
    // The extra slot takes a link that follows the last member, when next equals members.size().
    std::vector<bool> linkBefore(members.size() + 1, false);  // [m]: a link right before member m
    std::size_t next = 0;
    path_.push_back(&group);
    for (const SchoolNode& child : group.children) {
      if (next < members.size() && &child == members[next]) {
        starts[next] = map_.words.size();
        // A nested group passes on the same name, kind, level and enclosing clause, so its members
        // end up as siblings of the outer ones.
        if (ids[next] == kNoClause) walkGroup(child, name, kind, mainLevel, above);
        else walk(child, ids[next]);
        ++next;
        continue;
      }
      if (child.label == kLink) {
        linkBefore[next] = true;
        noteLink(child, joins);
      }
      // Words between main-level members belong to no clause; in a subordinate group they go to
      // the first member, unless that is a nested group.
      walk(child, mainLevel || ids.front() == kNoClause ? kNoClause : ids.front());
    }
    path_.pop_back();
    std::vector<Join> gaps;
    // Waits until the members are walked, as it compares their opening words; gaps[g] lies between
    // members g and g + 1.
    for (std::size_t m = 1; m < members.size(); ++m) gaps.push_back(joinBefore(m, starts, linkBefore, joins));
    // Right to left, so that a comma sees its right neighbour already settled. "A, B, C y D"
    // starts as comma, comma, link and becomes three links; left to right, the first comma would
    // meet another comma and turn into juxtaposition. A comma with no link at the end of its run
    // is juxtaposition.
    for (std::size_t g = gaps.size(); g-- > 0;)
      if (gaps[g] == Join::comma)
        gaps[g] = g + 1 < gaps.size() && gaps[g + 1] == Join::link ? Join::link : Join::juxtaposition;
    for (std::size_t g = 0; g < gaps.size(); ++g)
      if (gaps[g] == Join::juxtaposition) joins.push_back({starts[g + 1], std::string("yuxtaposición")});
    if (!mainLevel) return;
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (ids[m] == kNoClause) continue;
      // A member is coordinated if either side is joined by more than juxtaposition: in "A; B y
      // C", A is yuxtapuesta while B and C are coordinada.
      const bool touched = linkBefore[m] || (m == 0 && internalLink(*members[m])) ||
                           (m > 0 && gaps[m - 1] != Join::juxtaposition) ||
                           (m < gaps.size() && gaps[m] != Join::juxtaposition);
      map_.clauses[ids[m]].name = touched ? "coordinada" : "yuxtapuesta";
    }
  }

  static bool internalLink(const SchoolNode& member) {
    return std::any_of(member.children.begin(), member.children.end(),
                       [](const SchoolNode& child) { return child.label == kLink; });
  }

  Join joinBefore(std::size_t member, const std::vector<std::size_t>& starts, const std::vector<bool>& linkBefore,
                  std::vector<JoinClass>& joins) const {
    // An explicit link outranks a distributive pair, and that outranks a comma. The link's class
    // was already noted by walkGroup, so only the distributive case adds one here.
    if (linkBefore[member]) return Join::link;
    if (distributive(starts[member - 1], starts[member])) {
      joins.push_back({starts[member], "distributiva"});
      return Join::distributive;
    }
    const bool comma = std::any_of(
        sentence_.marks.begin(), sentence_.marks.end(),
        [&](const SchoolSentence::Mark& mark) { return mark.beforeWord == starts[member] && mark.mark == ','; });
    return comma ? Join::comma : Join::juxtaposition;
  }

  // Adds whole words until the text is at least as long as the phrase, then wants equality, so
  // "unos" does not match "uno".
  bool opensWith(std::size_t word, std::string_view phrase) const {
    std::string text;
    for (std::size_t i = word; i < map_.words.size() && text.size() < phrase.size(); ++i)
      text += (text.empty() ? "" : " ") + map_.words[i].lower;
    return text == phrase;
  }

  bool distributive(std::size_t first, std::size_t second) const {
    return std::any_of(facts_.distributivePairs.begin(), facts_.distributivePairs.end(), [&](const auto& pair) {
      return opensWith(first, pair.first) && opensWith(second, pair.second);
    });
  }

  // Clauses in the order of their first own words.
  void order() {
    auto& clauses = map_.clauses;
    std::vector<std::size_t> firstOwn(clauses.size(), kNoClause);
    for (std::size_t w = 0; w < map_.words.size(); ++w) {
      const std::size_t clause = map_.words[w].clause;
      if (clause != kNoClause && firstOwn[clause] == kNoClause) firstOwn[clause] = w;
    }
    for (std::size_t c = 0; c < clauses.size(); ++c)
      if (firstOwn[c] != kNoClause) clauses[c].firstWord = firstOwn[c];
    std::vector<std::size_t> order(clauses.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so clauses with equal firstWord, possible when one has no words of its own, keep
    // their creation order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return clauses[a].firstWord < clauses[b].firstWord; });
    // Maps old index to new; both word.clause and clause.above hold old indices and must be
    // translated.
    std::vector<std::size_t> rank(clauses.size());
    std::vector<TreeClause> sorted;
    for (std::size_t r = 0; r < order.size(); ++r) {
      rank[order[r]] = r;
      sorted.push_back(std::move(clauses[order[r]]));
    }
    clauses = std::move(sorted);
    for (TreeWord& word : map_.words)
      if (word.clause != kNoClause) word.clause = rank[word.clause];
    for (TreeClause& clause : clauses)
      if (clause.above != kNoClause) clause.above = rank[clause.above];
  }

  // Juxtaposition first, then each class once, in the order they show.
  static std::string joinNames(std::vector<JoinClass> joins) {
    std::stable_sort(joins.begin(), joins.end(),
                     [](const JoinClass& a, const JoinClass& b) { return a.word < b.word; });
    const std::string juxtaposition("yuxtaposición");
    const bool juxtaposed =
        std::any_of(joins.begin(), joins.end(), [&](const JoinClass& join) { return join.name == juxtaposition; });
    std::vector<std::string> classes;
    for (const JoinClass& join : joins)
      if (join.name != juxtaposition && std::find(classes.begin(), classes.end(), join.name) == classes.end())
        classes.push_back(join.name);
    std::string text = juxtaposed ? juxtaposition : std::string();
    if (!classes.empty()) text += (juxtaposed ? " y coordinación " : "coordinación ");
    for (std::size_t c = 0; c < classes.size(); ++c) text += (c ? " y " : "") + classes[c];
    return text;
  }

  std::string structure(bool compound) const {
    const bool subordinates = std::any_of(map_.clauses.begin(), map_.clauses.end(),
                                          [](const TreeClause& clause) { return !clause.mainLevel; });
    if (compound) {
      const std::string joined = joinNames(mainJoins_);
      // No noted class, as when the links are unknown to linkClasses, falls back to juxtaposition.
      std::string text = "compuesta por " + (joined.empty() ? std::string("yuxtaposición") : joined);
      if (subordinates) text += " con subordinación";
      return text;
    }
    if (!subordinates) return "simple";
    // Joins among subordinate members are named only when the main level is a single clause; a
    // compound sentence just adds "con subordinación".
    const std::string joined = joinNames(subordinateJoins_);
    return joined.empty() ? std::string("compleja") : "compleja con " + joined;
  }

  const SchoolSentence& sentence_;
  const SchoolKnowledge::Facts& facts_;
  ClauseMap map_;
  std::vector<const SchoolNode*> path_;  // the phrases above the node being walked
  std::vector<JoinClass> mainJoins_, subordinateJoins_;
};

}  // namespace

// The map keeps pointers to nodes of root, so the tree must outlive it and stay unmoved.
ClauseMap mapClauses(const SchoolNode& root, const SchoolSentence& sentence, const SchoolKnowledge::Facts& facts) {
  return ClauseMapper(sentence, facts).map(root);
}

}  // namespace querval::school
