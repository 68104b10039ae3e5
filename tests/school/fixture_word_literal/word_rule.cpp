// A rule that tests a word.
bool isNegation(const std::string& w) { return w == "nunca"; }  // "no" is in a comment
const char* label = "CD:SN";
