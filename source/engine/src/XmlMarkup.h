#pragma once

#include <korvane/KorvaneXml.h>

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvane::detail {

// The most attributes one element of a document may carry. Qt's XML reader compares each
// attribute of an element with every one before it, so an element with 60,000 of them takes
// seconds; the engine's own elements carry at most about thirty (a world's surface with all its
// settings), so this is far above any real document and keeps that comparison cheap.
constexpr int MaxXmlAttributes = 256;

// Looks at a document's raw text before Qt's reader does: refused are an element with more than
// MaxXmlAttributes attributes, a document type declaration (its attribute defaults would add
// attributes the same way; engine documents have none) and a text in another encoding than
// UTF-8, in which the markup could not be seen byte by byte. False with the reason and the
// 1-based line where the refused part starts; the scan is one pass over the bytes.
bool checkXmlMarkup(const char *text, int64_t size, QByteArray &reason, int64_t &line);

// Qt's XML reader on a document's bytes. Given the bytes whole, the reader first turns all of
// them into UTF-16 text of twice their size; from a buffer it takes them a few KiB at a time.
// The bytes must outlive the reader.
class XmlBytesReader
{
    // Made before the reader and gone after it.
    QBuffer buffer_;

public:
    explicit XmlBytesReader(const QByteArray &bytes)
    {
        buffer_.setData(bytes);
        buffer_.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer_);
    }

    QXmlStreamReader reader;
};

class DocumentAllowance;

// Builds an element tree from what Qt's reader reads, counting each element, attribute and text
// against the allowance; once that is spent it builds nothing more.
class XmlTreeReader
{
public:
    explicit XmlTreeReader(DocumentAllowance &allowance);

    // The reader is at the start of an element: it becomes the last open one's child.
    void startElement(const QXmlStreamReader &reader);
    // The last open element ends and takes its text.
    void endElement();
    void addText(const QStringRef &text);

    size_t depth() const { return open_.size(); }
    bool isOverAllowance() const { return over_allowance_; }
    // The first element read: the document's root.
    const Ptr<Xml> &root() const { return root_; }

private:
    bool spend(uint64_t bytes);

    DocumentAllowance &allowance_;
    Ptr<Xml> root_;
    // The open elements, innermost last, and the text of each so far: it becomes the element's
    // once the element ends.
    std::vector<Xml *> open_;
    std::vector<std::string> texts_;
    bool over_allowance_ = false;
};

} // namespace Korvane::detail
