/*
 * Builds and converts 20-byte GUIDs: random ones from the system generator, ones derived from a
 * virtual path by hashing it with SHA-1, and 40-digit hex text in both directions. `empty` is the
 * one invalid value, so generation and parsing are both shaped around never handing back something
 * equal to it by accident.
 */
#include <korvane/KorvaneGUID.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace Korvane {

const KGUID KGUID::empty;

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

KGUID KGUID::fromString(const char *text)
{
    KGUID guid;
    guid.setString(text);
    return guid;
}

KGUID KGUID::generate()
{
    KGUID guid;
    // Draws again until the value differs from `empty`, since an equal draw would read as invalid.
    while (!guid.isValid())
        QRandomGenerator::system()->fillRange(guid.words_);
    return guid;
}

KGUID KGUID::fromVirtualPath(const char *virtual_path)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData("file:", 5);
    // A null path hashes the "file:" prefix alone, giving the same GUID as an empty path.
    if (virtual_path)
        sha1.addData(virtual_path, int(std::strlen(virtual_path)));
    const QByteArray digest = sha1.result();
    static_assert(sizeof(words_) == 20);
    KGUID guid;
    std::memcpy(guid.words_, digest.constData(), sizeof(guid.words_));
    return guid;
}

bool KGUID::isValid() const
{
    return *this != empty;
}

bool KGUID::setString(const char *text)
{
    *this = empty;
    // The GUID is reset first, so any failure below leaves it invalid; only exactly 40 hex digits,
    // either case, pass.
    if (!text || std::strlen(text) != 40)
        return false;
    unsigned char bytes[20];
    for (int i = 0; i < 20; ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // For the digits "a3": high 10, low 3, byte 10 << 4 | 3 = 0xa3.
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    std::memcpy(words_, bytes, sizeof(words_));
    return true;
}

StringStack<41> KGUID::makeString() const
{
    static const char digits[] = "0123456789abcdef";
    char text[41];
    const unsigned char *bytes = getBytes();
    for (int i = 0; i < 20; ++i) {
        // Writes lowercase digits, which setString reads back to the same bytes.
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    text[40] = '\0';
    return StringStack<41>(text, 40);
}

} // namespace Korvane
