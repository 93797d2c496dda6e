#pragma once

#include <korvane/KorvaneDocumentStorage.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

class QByteArray;
class QXmlStreamWriter;

namespace Korvane {

namespace detail {
class XmlTreeReader;
} // namespace detail

// An XML element with its attributes (args), its text (data) and its child elements, all in
// document order, so a file read, edited and saved again keeps everything it does not know
// about. Comments, processing instructions and the declaration are dropped; whitespace between
// elements is formatting, not data. A node is used by one thread at a time. A document whose
// tree would take more memory than one of its size may (see DocumentAllowance) is refused like
// a broken one.
class Xml : public APIInterface
{
public:
    // A new element named `name` ("" when null), with nothing in it.
    static Ptr<Xml> create(const char *name = nullptr);

    // Reads a document from a file / from text, replacing this element by the document's root.
    // On failure the element is unchanged and one line is logged. `size` -1 reads the text up
    // to its zero; otherwise exactly `size` bytes.
    bool load(const char *path);
    bool parse(const char *text, long long size = -1);
    // Writes this element as the root of a document: one element per line, each level
    // indented by `indent` (a run of tabs or of blanks), or everything on one line when
    // `compact`. The file ends with a newline.
    bool save(const char *path, bool compact = false, const char *indent = "\t") const;
    String getFormattedSubTree(bool compact = false, const char *indent = "\t") const;

    const char *getName() const { return name_.get(); }
    void setName(const char *name) { name_.assign(name); }

    // Attributes, in document order.
    int getNumArgs() const { return int(args_.size()); }
    const char *getArgName(int index) const;
    const char *getArgValue(int index) const;
    // The index of the attribute `name`, or -1.
    int findArg(const char *name) const;
    bool isArg(const char *name) const { return findArg(name) >= 0; }
    // The value of the attribute `name`, or "" when there is none.
    const char *getArg(const char *name) const;
    // Sets the attribute `name`, in place when it exists, else at the end.
    void setArg(const char *name, const char *value);
    // Adds an attribute without looking for one of the same name, for copying the attributes of
    // a read element (whose names are unique) in linear time.
    void appendArg(const char *name, const char *value);
    bool removeArg(const char *name);

    // The element's text.
    const char *getData() const { return data_.get(); }
    void setData(const char *data) { data_.assign(data); }

    // Child elements, in document order.
    int getNumChildren() const { return int(children_.size()); }
    // The child at `index` / the first child named `name`, or an empty handle.
    Ptr<Xml> getChild(int index) const;
    Ptr<Xml> getChild(const char *name) const;
    // The index of the first child named `name`, or -1.
    int findChild(const char *name) const;
    // Appends a new empty child element.
    Ptr<Xml> addChild(const char *name);
    // Removes a child of this element; false when it is not one.
    bool removeChild(const Ptr<Xml> &child);
    // No attributes, text or children; the name stays.
    void clear();

private:
    friend class detail::XmlTreeReader;

    struct Arg
    {
        detail::DocumentText name;
        detail::DocumentText value;
    };

    Xml() = default;
    ~Xml() override;

    // Parses `size` bytes; `path` names the file in the log line when there is one.
    bool read(const char *caller, const char *path, const char *text, int size);
    // The parse itself, once the markup passed; `where` ends each log line. Throws when memory
    // runs out.
    bool readTree(const char *caller, const QByteArray &where, const QByteArray &bytes);
    void write(QXmlStreamWriter &writer) const;

    // A document holds a node for each of its elements, so each field is one word.
    detail::DocumentText name_;
    detail::DocumentText data_;
    detail::DocumentList<Arg> args_;
    detail::DocumentList<Ptr<Xml>> children_;
};

} // namespace Korvane
