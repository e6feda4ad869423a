// The parser of stored form descriptions (syntax in FormDescription.h).
#include <cctype>

#include "FormDescription.h"
#include "vcl/FormError.h"

namespace vcl::detail {

namespace {

// For an Integer, text keeps the digits as written; for a Text it is the string without its outer
// quotes. Line ends are tokens of their own because they end the values of a property.
struct Token {
  enum class Kind { Integer, Text, Name, Symbol, EndOfLine, EndOfFile };
  Kind kind;
  String text;
  std::int64_t integer = 0;
  int line = 0;
};

[[noreturn]] void Fail(const String& File, int Line, const String& Why, const String& Name = {}) {
  throw EFormError(File, Line, Why, Name);
}

// Splits the whole text in one pass and closes the list with an EndOfFile token, even for empty
// text; the parser relies on that token as its stop.
std::vector<Token> Tokenize(const String& Text, const String& File) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = Text.size();
  // Reads past the end as '\0', which none of the tests below accepts, so the lookaheads need no
  // bounds checks of their own.
  auto at = [&](std::size_t k) { return k < n ? Text[k] : '\0'; };
  while (i < n) {
    const char c = Text[i];
    if (c == '\n') {
      tokens.push_back({Token::Kind::EndOfLine, {}, 0, line});
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '/' && at(i + 1) == '/') {
      while (i < n && Text[i] != '\n') ++i;
    } else if (c == '\'') {
      String s;
      ++i;
      for (;;) {
        // A string must close on its own line, so a forgotten quote is reported where it opened
        // instead of swallowing the lines after it.
        if (i >= n || Text[i] == '\n') Fail(File, line, "unterminated string");
        if (Text[i] == '\'') {
          // Two quotes in a row add one and the string goes on, so '''' yields a single quote; a
          // lone quote closes it, so '' is empty text.
          if (at(i + 1) == '\'') {
            s += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        s += Text[i++];
      }
      tokens.push_back({Token::Kind::Text, s, 0, line});
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && std::isdigit(static_cast<unsigned char>(at(i + 1))))) {
      std::size_t start = i++;
      while (std::isdigit(static_cast<unsigned char>(at(i)))) ++i;
      const String digits = Text.substr(start, i - start);
      // At most ten characters, a minus sign included, which keeps std::stoll well inside 64 bits.
      if (digits.size() > 10) Fail(File, line, "number out of range", digits);
      tokens.push_back({Token::Kind::Integer, digits, std::stoll(digits), line});
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t start = i;
      while (std::isalnum(static_cast<unsigned char>(at(i))) || at(i) == '_' || at(i) == '.') ++i;
      tokens.push_back({Token::Kind::Name, Text.substr(start, i - start), 0, line});
    } else if (c == '=' || c == ':' || c == '(' || c == ')') {
      tokens.push_back({Token::Kind::Symbol, String(1, c), 0, line});
      ++i;
    } else {
      Fail(File, line, "unexpected character", String(1, c));
    }
  }
  tokens.push_back({Token::Kind::EndOfFile, {}, 0, line});
  return tokens;
}

// Recursive descent over the tokens: ParseObject calls itself for nested blocks and ParseProperty
// for the properties between them, all moving pos_ forward. The first error throws, so nothing
// here recovers or backs up.
class Parser {
 public:
  Parser(std::vector<Token> Tokens, const String& File) : t_(std::move(Tokens)), file_(File) {}

  ObjectDescription ParseRoot() {
    SkipLines();
    ObjectDescription root = ParseObject();
    SkipLines();
    if (Peek().kind != Token::Kind::EndOfFile)
      Fail(file_, Peek().line, "text after the last", "end");
    return root;
  }

 private:
  const Token& Peek(std::size_t Ahead = 0) const {
    // Clamped to the final EndOfFile token, as in Next, so looking or stepping past the end keeps
    // giving EndOfFile. The token list must therefore never be empty.
    return t_[std::min(pos_ + Ahead, t_.size() - 1)];
  }
  Token Next() { return t_[std::min(pos_++, t_.size() - 1)]; }
  bool IsSymbol(const Token& T, char C) const {
    return T.kind == Token::Kind::Symbol && T.text[0] == C;
  }
  bool IsWord(const Token& T, const char* W) const {
    return T.kind == Token::Kind::Name && T.text == W;
  }
  void SkipLines() {
    while (Peek().kind == Token::Kind::EndOfLine) ++pos_;
  }
  Token Expect(Token::Kind Kind, const char* What) {
    Token tok = Next();
    if (tok.kind != Kind) Fail(file_, tok.line, String("expected ") + What);
    return tok;
  }

  ObjectDescription ParseObject() {
    Token head = Next();
    if (!IsWord(head, "object")) Fail(file_, head.line, "expected", "object");
    ObjectDescription obj;
    obj.line = head.line;
    obj.name = Expect(Token::Kind::Name, "a control name").text;
    if (!IsSymbol(Next(), ':')) Fail(file_, head.line, "expected ':' after", obj.name);
    obj.className = Expect(Token::Kind::Name, "a class name").text;
    for (;;) {
      SkipLines();
      const Token& tok = Peek();
      if (tok.kind == Token::Kind::EndOfFile) Fail(file_, tok.line, "missing 'end' of", obj.name);
      // `end` and `object` count only where a new item may begin. In `Width = 3 end` the value
      // loop has already taken `end` as a second value, so the block stays open.
      if (IsWord(tok, "end")) {
        ++pos_;
        return obj;
      }
      if (IsWord(tok, "object")) {
        obj.children.push_back(ParseObject());
        continue;
      }
      // One or more properties on this line.
      while (Peek().kind != Token::Kind::EndOfLine && Peek().kind != Token::Kind::EndOfFile) {
        obj.properties.push_back(ParseProperty());
      }
    }
  }

  bool StartsProperty() const { return Peek().kind == Token::Kind::Name && IsSymbol(Peek(1), '='); }

  Property ParseProperty() {
    Token name = Next();
    if (name.kind != Token::Kind::Name || !IsSymbol(Next(), '='))
      Fail(file_, name.line, "expected a property 'Name = value'");
    // Carries the file and line along, so that the typed readers can still name the place once the
    // parser is gone.
    Property prop{name.text, file_, name.line, {}};
    // `Width = 10 Height = 20` gives two properties, since Height is followed by '=', while `Font
    // = 13 bold clBlack` gives one with three values.
    while (!StartsProperty() && Peek().kind != Token::Kind::EndOfLine &&
           Peek().kind != Token::Kind::EndOfFile) {
      Token tok = Next();
      Value v;
      switch (tok.kind) {
        case Token::Kind::Integer:
          v.kind = Value::Kind::Integer;
          v.integer = tok.integer;
          break;
        case Token::Kind::Text:
          v.kind = Value::Kind::Text;
          v.text = tok.text;
          break;
        case Token::Kind::Name:
          v.kind = Value::Kind::Name;
          v.text = tok.text;
          break;
        default:
          if (!IsSymbol(tok, '(')) Fail(file_, tok.line, "unexpected", tok.text);
          v.kind = Value::Kind::List;
          for (;;) {
            SkipLines();
            Token item = Next();
            if (IsSymbol(item, ')')) break;
            // Running out of text inside the parentheses lands here too, since EndOfFile is no
            // string; that ends the loop for an unclosed list.
            if (item.kind != Token::Kind::Text)
              Fail(file_, item.line, "only strings in the list of", prop.name);
            v.list.push_back(item.text);
          }
      }
      prop.values.push_back(std::move(v));
    }
    // A bare `Name =` is an error, but an empty list `()` counts as a value.
    if (prop.values.empty()) Fail(file_, name.line, "no value for", prop.name);
    return prop;
  }

  std::vector<Token> t_;
  String file_;
  std::size_t pos_ = 0;
};

}  // namespace

void Property::Fail(const String& Why) const { throw EFormError(file, line, Why, name); }

int Property::Int() const {
  // Exactly one value is wanted: `Width = 10 20` fails just as `Width = ten` does.
  if (values.size() != 1 || values[0].kind != Value::Kind::Integer) Fail("expected an integer for");
  return static_cast<int>(values[0].integer);
}

const String& Property::Text() const {
  if (values.size() != 1 || values[0].kind != Value::Kind::Text) Fail("expected a string for");
  return values[0].text;
}

const String& Property::Ident() const {
  if (values.size() != 1 || values[0].kind != Value::Kind::Name) Fail("expected a name for");
  return values[0].text;
}

std::vector<String> Property::Idents() const {
  std::vector<String> names;
  for (const Value& v : values) {
    if (v.kind != Value::Kind::Name) Fail("expected names for");
    names.push_back(v.text);
  }
  return names;
}

const std::vector<String>& Property::Strings() const {
  if (values.size() != 1 || values[0].kind != Value::Kind::List) Fail("expected a list for");
  return values[0].list;
}

// The text is tokenized to its end first, so a bad character in the last line is reported ahead of
// a syntax error in the first.
ObjectDescription ParseFormDescription(const String& Text, const String& File) {
  return Parser(Tokenize(Text, File), File).ParseRoot();
}

}  // namespace vcl::detail
