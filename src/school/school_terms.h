// The terms a teacher uses for the labels of the school analysis: for every
// label of the conventions ("CD", "SN", "PSAdv"...) a short name to print in
// its place ("OD") and a full name to say what it is ("objeto directo").
// Departments and textbooks disagree on them, so they come from a terms file
// (code page 437, one record a line, read as the knowledge file is):
//
//   termino("CD","OD","objeto directo")
//
// A label the file leaves out keeps the conventions' own term. The terms
// change only what a person reads: the tree and the bracket line keep the
// conventions' labels.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace querval::school {

struct SchoolTerm {
  std::string shortName;
  std::string fullName;
};

class SchoolTerms {
 public:
  // The conventions' own terms.
  SchoolTerms();

  // A whole label as these terms write it, each part by its short name:
  // "CD:SN" → "OD:SN", "CC:PSAdv-tiempo" → "CC:OAdv-tiempo"; a part that
  // is none of the conventions' labels stays as it is.
  std::string shownLabel(std::string_view label) const;
  // One part: "CD", "SN", or a clause kind with its class ("PSAdv-tiempo").
  std::string shortName(std::string_view part) const;
  // What a label is, in words: its function's full name ("sujeto" for
  // "Suj:SN"), or its kind's when it has no function ("sintagma nominal"
  // for "SN", "proposición adverbial" for "PSAdv-comparación"); the label
  // itself when it is none of the conventions' labels.
  std::string_view fullName(std::string_view label) const;

  // False when the label is none of the conventions'.
  bool set(std::string_view label, SchoolTerm term);

 private:
  const SchoolTerm* find(std::string_view part) const;

  std::map<std::string, SchoolTerm, std::less<>> terms_;
};

// The conventions' terms, for whatever has been given no others.
const SchoolTerms& conventionsTerms();

struct TermsLoad {
  std::optional<SchoolTerms> terms;  // when the file was read whole
  std::string problem;               // otherwise one message for the user, naming the file and the line
};

// Reads a terms file into terms in UTF-8.
TermsLoad loadSchoolTerms(const std::string& fileName);
// The same on the bytes of a file held in memory; `fileName` names it in the message.
TermsLoad readSchoolTerms(std::string_view cp437Text, std::string_view fileName);

}  // namespace querval::school
