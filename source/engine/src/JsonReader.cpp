#include "JsonReader.h"

#include "DocumentFile.h"

#include <QJsonParseError>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Korvane::detail {

namespace {

// Qt's reader takes containers nested this deep and refuses deeper ones.
constexpr int MaxNesting = 1024;

bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(const char *at, const char *end)
{
    return at < end && *at >= '0' && *at <= '9';
}

// The four hex digits of a "\u" escape at `at`, or -1.
int32_t hexUnit(const char *at, const char *end)
{
    uint32_t unit = 0;
    if (end - at < 4 || std::from_chars(at, at + 4, unit, 16).ptr != at + 4)
        return -1;
    return int32_t(unit);
}

bool isSurrogate(uint32_t unit)
{
    return unit >= 0xd800 && unit <= 0xdfff;
}

// UTF-8, surrogates (kept lone ones) in three bytes as any other code point below 0x10000.
void appendCodePoint(std::string &text, uint32_t code)
{
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xc0 | code >> 6);
        text += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += char(0xe0 | code >> 12);
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    } else {
        text += char(0xf0 | code >> 18);
        text += char(0x80 | (code >> 12 & 0x3f));
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    }
}

// A lone surrogate, which UTF-8 cannot hold: Qt writes it as "?". Kept, it takes the three
// bytes of its code point.
void appendLoneSurrogate(std::string &text, uint32_t unit, bool keep)
{
    if (keep)
        appendCodePoint(text, unit);
    else
        text += '?';
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// The length of the valid UTF-8 sequence of a code point beyond ASCII at `at`, or 0: no
// overlong forms, surrogates or code points past U+10FFFF.
int utf8Length(const char *at, const char *end)
{
    const auto byte = [at](int i) { return static_cast<unsigned char>(at[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (end - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 0;
    return length;
}

// Whether name `a` comes before `b`: by their bytes, which orders UTF-8 by code points, kept
// lone surrogates among them. This is the order of Qt's reader for keys written without escapes
// (it compares those by their bytes, escaped ones by UTF-16 code units, and the two kinds by code
// points), so both agree on every key that holds no code point past U+D7FF.
bool isBefore(const DocumentText &a, const DocumentText &b)
{
    const int common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.get(), b.get(), size_t(common));
    return order ? order < 0 : a.size() < b.size();
}

// A kept lone surrogate: the three bytes of a code point from U+D800 to U+DFFF.
bool isKeptSurrogate(const std::string &text, size_t at)
{
    return static_cast<unsigned char>(text[at]) == 0xed && at + 1 < text.size()
           && static_cast<unsigned char>(text[at + 1]) >= 0xa0;
}

bool holdsKeptSurrogate(const std::string &text)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (isKeptSurrogate(text, i))
            return true;
    return false;
}

// Qt's reader gives a text written without escapes through a UTF-8 decoder that drops a byte
// order mark at its start: such a text loses it here too.
bool startsWithByteOrderMark(const std::string &text)
{
    return text.compare(0, 3, "\xef\xbb\xbf") == 0;
}

// The name a member read as `name` gets once the members are in order: each kept surrogate
// becomes "?" (escaped names), or a byte order mark at its start goes (names without escapes).
std::string finalName(const std::string &name)
{
    if (!holdsKeptSurrogate(name))
        return startsWithByteOrderMark(name) ? name.substr(3) : name;
    std::string readable;
    for (size_t i = 0; i < name.size(); ++i) {
        if (isKeptSurrogate(name, i)) {
            readable += '?';
            i += 2;
        } else {
            readable += name[i];
        }
    }
    return readable;
}

} // namespace

JsonReader::JsonReader(const char *text, size_t size, DocumentAllowance &allowance)
    : begin_(text)
    , at_(text)
    , end_(text + size)
    , allowance_(allowance)
{
}

Ptr<Json> JsonReader::read()
{
    if (!spend(DocumentAllowance::objectCost(sizeof(Json))))
        return {};
    Ptr<Json> root = Json::create();
    // Qt's reader passes over a byte order mark at the start when more follows it, so a text
    // whose own mark was already dropped by the caller may start with a second one.
    if (end_ - at_ > 3 && std::memcmp(at_, "\xef\xbb\xbf", 3) == 0)
        at_ += 3;
    skipBlanks();
    if (at_ == end_ || (*at_ != '[' && *at_ != '{')) {
        fail(QJsonParseError::IllegalValue);
        return {};
    }
    if (!readValue(*root.get(), 0))
        return {};
    skipBlanks();
    if (at_ != end_) {
        fail(QJsonParseError::GarbageAtEnd);
        return {};
    }
    return root;
}

bool JsonReader::readValue(Json &node, int depth)
{
    if (at_ == end_)
        return fail(QJsonParseError::IllegalValue);
    switch (*at_) {
    case '[':
        return readArray(node, depth + 1);
    case '{':
        return readObject(node, depth + 1);
    case '"':
        if (!readString(text_, false) || !spend(DocumentAllowance::textCost(int64_t(text_.size()))))
            return false;
        if (!escaped_ && startsWithByteOrderMark(text_))
            text_.erase(0, 3);
        node.resetTo(Json::TYPE_STRING);
        node.value_.string.assign(text_.data(), int(text_.size()));
        return true;
    case 't':
    case 'f':
    case 'n':
        return readLiteral(node);
    default:
        return readNumber(node);
    }
}

bool JsonReader::enter(Json &node, int depth, Json::Type type)
{
    if (depth > MaxNesting)
        return fail(QJsonParseError::DeepNesting);
    node.resetTo(type);
    ++at_;
    skipBlanks();
    return true;
}

bool JsonReader::skipPast(char closer)
{
    if (at_ == end_ || *at_ != closer)
        return false;
    ++at_;
    return true;
}

bool JsonReader::readArray(Json &node, int depth)
{
    if (!enter(node, depth, Json::TYPE_ARRAY))
        return false;
    if (skipPast(']'))
        return true;
    for (;;) {
        const Ptr<Json> element = addChild(node);
        if (!element || !readValue(*element.get(), depth))
            return false;
        skipBlanks();
        if (at_ == end_)
            return fail(QJsonParseError::UnterminatedArray);
        const char next = *at_++;
        if (next == ']')
            return true;
        if (next != ',')
            return fail(QJsonParseError::MissingValueSeparator);
        skipBlanks();
    }
}

bool JsonReader::readObject(Json &node, int depth)
{
    if (!enter(node, depth, Json::TYPE_OBJECT))
        return false;
    if (skipPast('}'))
        return true;
    std::vector<const Json *> renamed;
    for (;;) {
        if (at_ == end_ || *at_ != '"')
            return fail(QJsonParseError::UnterminatedObject);
        if (!readString(text_, true) || !spend(DocumentAllowance::textCost(int64_t(text_.size()))))
            return false;
        const Ptr<Json> member = addChild(node);
        if (!member)
            return false;
        member->name_.assign(text_.data(), int(text_.size()));
        if (escaped_ ? holdsKeptSurrogate(text_) : startsWithByteOrderMark(text_))
            renamed.push_back(member.raw());
        skipBlanks();
        if (at_ == end_ || *at_ != ':')
            return fail(QJsonParseError::MissingNameSeparator);
        ++at_;
        skipBlanks();
        if (!readValue(*member.get(), depth))
            return false;
        skipBlanks();
        if (at_ == end_)
            return fail(QJsonParseError::UnterminatedObject);
        const char next = *at_++;
        if (next == '}')
            break;
        if (next != ',')
            return fail(QJsonParseError::UnterminatedObject);
        skipBlanks();
    }
    orderMembers(node, renamed);
    return true;
}

bool JsonReader::readNumber(Json &node)
{
    // What Qt's reader takes for a number: a sign, "0" or digits, a fraction, an exponent, each
    // digit run possibly empty; the whole must then read as a finite double that is not zero
    // for a number that is not.
    const char *start = at_;
    if (at_ < end_ && *at_ == '-')
        ++at_;
    if (at_ < end_ && *at_ == '0') {
        ++at_;
    } else {
        while (isDigit(at_, end_))
            ++at_;
    }
    if (at_ < end_ && *at_ == '.') {
        ++at_;
        while (isDigit(at_, end_))
            ++at_;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
        ++at_;
        if (at_ < end_ && (*at_ == '-' || *at_ == '+'))
            ++at_;
        while (isDigit(at_, end_))
            ++at_;
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(start, at_, value);
    if (result.ec != std::errc() || result.ptr != at_)
        return fail(QJsonParseError::IllegalNumber);
    // Qt keeps integral values as integers, which have no negative zero.
    node.setNumber(value == 0.0 ? 0.0 : value);
    return true;
}

bool JsonReader::readLiteral(Json &node)
{
    const auto matches = [this](std::string_view word) {
        if (size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    };
    if (matches("true"))
        node.setBool(true);
    else if (matches("false"))
        node.setBool(false);
    else if (matches("null"))
        node.setNull();
    else
        return fail(QJsonParseError::IllegalValue);
    return true;
}

bool JsonReader::readString(std::string &text, bool keep_surrogates)
{
    text.clear();
    escaped_ = false;
    ++at_;
    for (;;) {
        const char *run = at_;
        while (at_ < end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) < 0x80)
            ++at_;
        text.append(run, size_t(at_ - run));
        if (at_ == end_)
            return fail(QJsonParseError::UnterminatedString);
        if (*at_ == '"') {
            ++at_;
            return true;
        }
        if (*at_ == '\\') {
            escaped_ = true;
            if (!readEscape(text, keep_surrogates))
                return false;
            continue;
        }
        const int length = utf8Length(at_, end_);
        if (!length)
            return fail(QJsonParseError::IllegalUTF8String);
        text.append(at_, size_t(length));
        at_ += length;
    }
}

bool JsonReader::readEscape(std::string &text, bool keep_surrogates)
{
    ++at_;
    if (at_ == end_)
        return fail(QJsonParseError::UnterminatedString);
    const char escaped = *at_++;
    switch (escaped) {
    case 'b': text += '\b'; return true;
    case 'f': text += '\f'; return true;
    case 'n': text += '\n'; return true;
    case 'r': text += '\r'; return true;
    case 't': text += '\t'; return true;
    case 'u': break;
    default:
        // Any other character stands for itself, as in Qt's reader. That takes a byte beyond
        // ASCII for a negative code point, which it writes as U+D7BF and a lone low surrogate:
        // so here too, and such a file reads as it did.
        if (static_cast<unsigned char>(escaped) < 0x80) {
            text += escaped;
            return true;
        }
        appendCodePoint(text, 0xd7bf);
        appendLoneSurrogate(text, 0xdf00 + static_cast<unsigned char>(escaped), keep_surrogates);
        return true;
    }
    const int32_t unit = hexUnit(at_, end_);
    if (unit < 0)
        return fail(QJsonParseError::IllegalEscapeSequence);
    at_ += 4;
    if (!isSurrogate(uint32_t(unit))) {
        appendCodePoint(text, uint32_t(unit));
        return true;
    }
    // A high surrogate escaped right before a low one makes a pair.
    if (unit < 0xdc00 && end_ - at_ >= 6 && at_[0] == '\\' && at_[1] == 'u') {
        const int32_t low = hexUnit(at_ + 2, end_);
        if (low >= 0xdc00 && low <= 0xdfff) {
            at_ += 6;
            appendCodePoint(text, 0x10000 + (uint32_t(unit - 0xd800) << 10) + uint32_t(low - 0xdc00));
            return true;
        }
    }
    appendLoneSurrogate(text, uint32_t(unit), keep_surrogates);
    return true;
}

Ptr<Json> JsonReader::addChild(Json &parent)
{
    Json::Children &children = parent.value_.children;
    if (!allowance_.spendOnAppend(children, DocumentAllowance::objectCost(sizeof(Json)))) {
        over_allowance_ = true;
        return {};
    }
    Ptr<Json> child(new Json());
    children.emplace_back(child);
    return child;
}

bool JsonReader::spend(uint64_t bytes)
{
    if (allowance_.spend(bytes))
        return true;
    over_allowance_ = true;
    return false;
}

void JsonReader::orderMembers(Json &object, std::vector<const Json *> &renamed)
{
    // Sorted as Qt's reader sorts them (not stably), so that of several members with the same
    // key it keeps the same one: the last, unless the object is larger than a few members.
    Json::Children &members = object.value_.children;
    std::sort(members.begin(), members.end(),
              [](const Ptr<Json> &a, const Ptr<Json> &b) { return isBefore(a->name_, b->name_); });
    uint32_t kept = 0;
    for (uint32_t i = 0; i < members.size(); ++i) {
        const bool repeated = i + 1 < members.size() && !isBefore(members[i]->name_, members[i + 1]->name_);
        if (repeated)
            continue;
        if (kept != i)
            members[kept] = std::move(members[i]);
        ++kept;
    }
    members.truncate(kept);
    std::sort(renamed.begin(), renamed.end());
    for (Ptr<Json> &member : members) {
        if (!std::binary_search(renamed.begin(), renamed.end(), member.raw()))
            continue;
        const std::string name = finalName(std::string(member->name_.get(), size_t(member->name_.size())));
        member->name_.assign(name.data(), int(name.size()));
    }
}

void JsonReader::skipBlanks()
{
    while (at_ < end_ && isJsonBlank(*at_))
        ++at_;
}

bool JsonReader::fail(int code)
{
    QJsonParseError status;
    status.offset = int(at_ - begin_);
    status.error = QJsonParseError::ParseError(code);
    error_ = status.errorString().toUtf8() + " at offset " + QByteArray::number(status.offset);
    return false;
}

} // namespace Korvane::detail
