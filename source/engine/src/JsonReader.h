#pragma once

#include <korvane/KorvaneJson.h>

#include <QByteArray>

#include <cstddef>
#include <string>
#include <vector>

namespace Korvane::detail {

class DocumentAllowance;

// Reads a JSON document straight into a tree of Json nodes, accepting what Qt's JSON reader
// accepts and giving what it gives (see Json), but for two kinds of object that no file a user
// keeps holds:
// - keys holding a raw zero byte: Qt's reader compares those only up to the zero byte, so
//   "a<NUL>b" and "a<NUL>c" are one key to it, of which it keeps one member, and two here;
// - an object of more than 16 members that repeats a key and also holds keys escaped past
//   U+D7FF: the two readers order such keys differently (see isBefore), and as neither keeps
//   equal keys in their order in so large an object, each may keep a different one of the
//   repeated key's members.
// Each node is counted against the allowance as it is made, so a document that would take more
// is given up as soon as that is known.
class JsonReader
{
public:
    JsonReader(const char *text, size_t size, DocumentAllowance &allowance);

    // The document's root: empty when the text is no JSON document (error() tells why and
    // where) or when its tree would take more than the allowance. Throws std::bad_alloc when
    // memory runs out.
    Ptr<Json> read();
    const QByteArray &error() const { return error_; }
    bool isOverAllowance() const { return over_allowance_; }

private:
    // Each reads what starts at the current position into `node`; false on an error, which
    // is then set.
    bool readValue(Json &node, int depth);
    bool readArray(Json &node, int depth);
    bool readObject(Json &node, int depth);
    // Makes `node` an empty container of `type` at its opening bracket and steps past it and the
    // blanks after it; false when it would be nested too deep.
    bool enter(Json &node, int depth, Json::Type type);
    // Steps past `closer` when it comes next.
    bool skipPast(char closer);
    bool readNumber(Json &node);
    bool readLiteral(Json &node);
    // A string from its opening quote on, decoded into `text`. Lone surrogates are kept as
    // three-byte sequences (so keys sort by what they hold) when `keep_surrogates`, else each
    // becomes "?". Sets whether the string held escapes.
    bool readString(std::string &text, bool keep_surrogates);
    bool readEscape(std::string &text, bool keep_surrogates);
    // A new child of `parent`, counted against the allowance; empty when that is spent.
    Ptr<Json> addChild(Json &parent);
    bool spend(uint64_t bytes);
    // Puts the members of an object in key order and keeps the last of each key; then the
    // `renamed` members that are kept take their final names (see finalName).
    static void orderMembers(Json &object, std::vector<const Json *> &renamed);
    void skipBlanks();
    bool fail(int code);

    const char *begin_;
    const char *at_;
    const char *end_;
    DocumentAllowance &allowance_;
    QByteArray error_;
    bool over_allowance_ = false;
    // Reused for every string, so decoding allocates only for the longest.
    std::string text_;
    // Whether the last string read held escapes: Qt's reader keeps such a string apart.
    bool escaped_ = false;
};

} // namespace Korvane::detail
