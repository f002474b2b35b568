/*
 * Turns script text into a tree of keys in one forward pass. Lexer splits the text into tokens and
 * expands variables on the way; Parser is a recursive descent with one token of lookahead. Its
 * parse methods start with m_token on the first token of their construct and, on success, leave it
 * on the first token after it. The first error ends the parse: false travels up the callers to
 * Parse, which returns the message and line with an empty script.
 */
#include "platform/component/RegistryScriptParser.h"

#include <cctype>
#include <utility>

namespace {

// Scripts nest a handful of levels; the limit keeps a hostile script from exhausting the stack.
constexpr int kMaxNesting = 32;

// Word and Quoted stay apart because only a bare word can be a keyword, a root key or the value
// type, and only quoted text can be a value's data.
enum class TokenKind { End, OpenBrace, CloseBrace, Equals, Word, Quoted };

struct Token {
  TokenKind kind = TokenKind::End;
  // The text with quotes removed and variables expanded; empty for punctuation and at the end.
  std::string text;
  // The line where the token starts; quoted text may run on over further lines.
  int line = 1;
};

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both strings must end together: "NoRem" against "NoRemove" stops at index 5 with text left in
  // b, so they differ.
  return i == a.size() && !b[i];
}

// isxdigit is undefined for negative values, hence the cast from a char that may be signed.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// An identifier in braces written bare, "{8-4-4-4-12 hex digits}", is a name, not a block.
bool IsBracedIdentifierAt(std::string_view text, size_t at) {
  static const char kPattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  const size_t length = sizeof kPattern - 1;
  // The caller passes a position inside the text; beyond its end the unsigned subtraction would
  // wrap.
  if (text.size() - at < length) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[at + i];
    if (kPattern[i] == 'x' ? !IsHexDigit(c) : c != kPattern[i]) return false;
  }
  return true;
}

// Reads tokens from left to right, holding its position and line between calls. After a failed
// Next, only Error and Line are of use.
class Lexer {
 public:
  Lexer(std::string_view text, const std::map<std::string, std::string>& variables)
      : m_text(text), m_variables(variables) {}

  // False with m_error set when the text cannot be split into tokens.
  bool Next(Token* token) {
    SkipBlanks();
    token->line = m_line;
    token->text.clear();
    if (m_at >= m_text.size()) {
      token->kind = TokenKind::End;
      return true;
    }
    const char c = m_text[m_at];
    // Tested before the single brace, which would otherwise open a block. The 38 characters are 32
    // hex digits, 4 hyphens and 2 braces, taken as they stand.
    if (c == '{' && IsBracedIdentifierAt(m_text, m_at)) {
      token->kind = TokenKind::Word;
      token->text.assign(m_text.substr(m_at, 38));
      m_at += 38;
      return true;
    }
    if (c == '{' || c == '}' || c == '=') {
      token->kind = c == '{'   ? TokenKind::OpenBrace
                    : c == '}' ? TokenKind::CloseBrace
                               : TokenKind::Equals;
      ++m_at;
      return true;
    }
    if (c == '\'') return ReadQuoted(token);
    // The character here is no blank, brace, equals sign or quote, so ReadWord consumes at least
    // one character and the lexer moves forward.
    return ReadWord(token);
  }

  const std::string& Error() const { return m_error; }
  int Line() const { return m_line; }

 private:
  void SkipBlanks() {
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (c == '\n') {
        ++m_line;
      } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
        return;
      }
      ++m_at;
    }
  }

  // Replaces %NAME% at m_at (which points at the first %); false for an unknown name.
  bool AppendVariable(std::string* out) {
    const size_t close = m_text.find('%', m_at + 1);
    if (close == std::string_view::npos) return Fail("unterminated %variable%");
    const std::string name(m_text.substr(m_at + 1, close - m_at - 1));
    m_at = close + 1;
    // "%%" has nothing between its signs and stands for one percent sign.
    if (name.empty()) {
      out->push_back('%');
      return true;
    }
    const auto found = m_variables.find(name);
    if (found == m_variables.end()) return Fail("unknown variable %" + name + "%");
    // The value is appended as it is and not scanned again, so a quote, brace or percent sign
    // inside it, as in a file path, cannot end the token or start another variable.
    out->append(found->second);
    return true;
  }

  bool ReadQuoted(Token* token) {
    token->kind = TokenKind::Quoted;
    ++m_at;
    for (;;) {
      if (m_at >= m_text.size()) return Fail("unterminated quoted text");
      const char c = m_text[m_at];
      if (c == '\'') {
        // A doubled quote is one quote in the text: 'it''s' reads as it's. A single one closes the
        // token.
        if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '\'') {
          token->text.push_back('\'');
          m_at += 2;
          continue;
        }
        ++m_at;
        return true;
      }
      if (c == '%') {
        if (!AppendVariable(&token->text)) return false;
        continue;
      }
      // SkipBlanks does not see line breaks inside quotes, so they are counted here to keep later
      // error lines right.
      if (c == '\n') ++m_line;
      token->text.push_back(c);
      ++m_at;
    }
  }

  // A variable joins the text around it: with V set to 1, a%V%b is the single word a1b.
  bool ReadWord(Token* token) {
    token->kind = TokenKind::Word;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '=' ||
          c == '\'')
        break;
      if (c == '%') {
        if (!AppendVariable(&token->text)) return false;
        continue;
      }
      token->text.push_back(c);
      ++m_at;
    }
    return true;
  }

  bool Fail(std::string error) {
    m_error = std::move(error);
    return false;
  }

  std::string_view m_text;
  // Held by reference, so the map must outlive the lexer.
  const std::map<std::string, std::string>& m_variables;
  size_t m_at = 0;
  int m_line = 1;
  std::string m_error;
};

// Builds the tree from the lexer's tokens. An object parses one text once, since the lexer cannot
// go back.
class Parser {
 public:
  Parser(std::string_view text, const std::map<std::string, std::string>& variables)
      : m_lexer(text, variables) {}

  RegistryScriptParseResult Parse() {
    RegistryScriptParseResult result;
    // Loads the first token, which the parse methods expect to find in m_token. An empty text
    // gives End at once and an empty script that is ok.
    if (Advance()) {
      while (m_token.kind != TokenKind::End) {
        RegistryScriptRoot root;
        if (!ParseRoot(&root)) break;
        result.script.roots.push_back(std::move(root));
      }
    }
    // An error text is the only mark of failure, so each failing path has to set one.
    result.ok = m_error.empty();
    if (!result.ok) {
      // Roots parsed before the error are dropped, so a caller cannot register half a script.
      result.script = RegistryScript();
      result.line = m_errorLine;
      result.error = m_error;
    }
    return result;
  }

 private:
  bool Advance() {
    if (m_lexer.Next(&m_token)) return true;
    m_error = m_lexer.Error();
    // This is the line the lexer had reached, not the token's start: an unclosed quote is reported
    // at the end of the text.
    m_errorLine = m_lexer.Line();
    return false;
  }

  bool Fail(const std::string& error) {
    // The first error is kept, as it is closest to the cause.
    if (m_error.empty()) {
      m_error = error;
      m_errorLine = m_token.line;
    }
    return false;
  }

  bool Expect(TokenKind kind, const char* what) {
    if (m_token.kind != kind) return Fail(std::string("expected ") + what);
    // The token is consumed as well as checked, so this can fail with a lexer error from the token
    // after it.
    return Advance();
  }

  bool ParseRootName(RegistryRoot* root) {
    static const struct {
      const char* shortName;
      const char* longName;
      RegistryRoot root;
    } kRoots[] = {
        {"HKCR", "HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"HKCU", "HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {"HKLM", "HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKU", "HKEY_USERS", RegistryRoot::Users},
        {"HKCC", "HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    };
    if (m_token.kind == TokenKind::Word) {
      for (const auto& entry : kRoots) {
        if (EqualsIgnoringCase(m_token.text, entry.shortName) ||
            EqualsIgnoringCase(m_token.text, entry.longName)) {
          *root = entry.root;
          return Advance();
        }
      }
    }
    return Fail("expected a root key");
  }

  bool ParseRoot(RegistryScriptRoot* root) {
    if (!ParseRootName(&root->root)) return false;
    if (!Expect(TokenKind::OpenBrace, "'{' after the root key")) return false;
    while (m_token.kind != TokenKind::CloseBrace) {
      RegistryScriptKey key;
      // At the end of the text ParseKey fails for want of a name, which also ends this loop when
      // the closing brace is missing.
      if (!ParseKey(&key, 1)) return false;
      root->keys.push_back(std::move(key));
    }
    return Advance();
  }

  bool ParseName(std::string* name) {
    if (m_token.kind != TokenKind::Word && m_token.kind != TokenKind::Quoted)
      return Fail("expected a name");
    if (m_token.text.empty()) return Fail("empty name");
    // Key paths are names joined with backslashes, so a backslash inside a name would reach a
    // deeper key than the tree shows.
    if (m_token.text.find('\\') != std::string::npos) return Fail("a name holds no backslash");
    *name = m_token.text;
    return Advance();
  }

  // "= s 'text'"
  bool ParseStringValue(std::string* data) {
    if (!Expect(TokenKind::Equals, "'='")) return false;
    if (m_token.kind != TokenKind::Word || !EqualsIgnoringCase(m_token.text, "s"))
      return Fail("expected the value type s");
    if (!Advance()) return false;
    if (m_token.kind != TokenKind::Quoted) return Fail("expected quoted text");
    *data = m_token.text;
    return Advance();
  }

  // Quoted text does not match, so a key whose name is a keyword can be written in quotes, as in
  // 'NoRemove'.
  bool IsBareKeyword(const char* keyword) const {
    return m_token.kind == TokenKind::Word && EqualsIgnoringCase(m_token.text, keyword);
  }

  // Reads an optional removal keyword, the name, an optional default value and an optional block,
  // in that order. For example, Alpha = s 'x' Beta { val Size = s '4' } gives two sibling keys:
  // Alpha with the default value x, and Beta with a value Size holding 4.
  bool ParseKey(RegistryScriptKey* key, int depth) {
    // Keys directly below a root have depth 1, so 32 levels are accepted and the 33rd fails.
    if (depth > kMaxNesting) return Fail("keys nested too deeply");
    if (IsBareKeyword("NoRemove")) {
      key->removal = KeyRemoval::NoRemove;
      if (!Advance()) return false;
    } else if (IsBareKeyword("ForceRemove")) {
      key->removal = KeyRemoval::ForceRemove;
      if (!Advance()) return false;
    }
    if (!ParseName(&key->name)) return false;
    if (m_token.kind == TokenKind::Equals) {
      std::string data;
      if (!ParseStringValue(&data)) return false;
      key->defaultValue = std::move(data);
    }
    // Without a block the key is complete, and the current token already belongs to whatever
    // follows it.
    if (m_token.kind != TokenKind::OpenBrace) return true;
    if (!Advance()) return false;
    while (m_token.kind != TokenKind::CloseBrace) {
      // Checked here so that a missing brace is reported as such and not as a missing name.
      if (m_token.kind == TokenKind::End) return Fail("expected '}'");
      // The keyword counts only inside a key's block; directly below a root, val is read as a key
      // name.
      if (IsBareKeyword("val")) {
        if (!Advance()) return false;
        RegistryScriptValue value;
        if (!ParseName(&value.name) || !ParseStringValue(&value.data)) return false;
        key->values.push_back(std::move(value));
        continue;
      }
      RegistryScriptKey subkey;
      // The subkey is filled completely before it is moved into its parent, so growth of the
      // vector cannot disturb a key still being parsed.
      if (!ParseKey(&subkey, depth + 1)) return false;
      key->subkeys.push_back(std::move(subkey));
    }
    return Advance();
  }

  Lexer m_lexer;
  Token m_token;
  std::string m_error;
  int m_errorLine = 0;
};

}  // namespace

RegistryScriptParseResult ParseRegistryScript(std::string_view text,
                                              const std::map<std::string, std::string>& variables) {
  // The parser lives only for this expression and the result holds its own strings, so text and
  // variables need to last no longer than the call.
  return Parser(text, variables).Parse();
}
