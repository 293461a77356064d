/*
 * Scans a line once, character by character, with two flags: whether a token has begun and whether
 * the scan is inside quotes.
 */
#include "engine/scenario/tokens.h"

namespace engine {

namespace {
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

bool tokenizeLine(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  std::string cur;
  bool inToken = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        cur += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '#' && !inToken && (i + 1 == line.size() || isSpace(line[i + 1]))) break;
    if (c == '"') {
      quoted = true;
      // Set at the quote itself so that "" still yields an empty token. Quotes may also sit
      // mid-token: a"b c"d reads as ab cd.
      inToken = true;
      continue;
    }
    if (isSpace(c)) {
      if (inToken) out.push_back(cur);
      cur.clear();
      inToken = false;
      continue;
    }
    cur += c;
    inToken = true;
  }
  if (quoted) {
    error = "unterminated quote";
    return false;
  }
  if (inToken) out.push_back(cur);
  return true;
}

}  // namespace engine
