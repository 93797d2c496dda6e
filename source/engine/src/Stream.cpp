/*
 * Implements Stream's typed read and write methods as fixed little-endian byte encodings on top of
 * the stream's raw read and write calls, so the bytes on the stream do not depend on the host's
 * byte order. Reading gathers the bytes into an unsigned integer of the same width and copies its
 * bits into the target type. Writing copies the value's bits out and emits them low byte first.
 * Each public method is one instantiation of these two templates.
 */
#include <korvane/KorvaneStream.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Korvane {

namespace {

// Picks the unsigned integer of a given byte width; any width other than 1, 2 or 4 yields
// uint64_t, which the static_asserts below then reject unless the type really is 8 bytes.
template <size_t Size>
using UnsignedOfSize = std::conditional_t<Size == 1, uint8_t,
                       std::conditional_t<Size == 2, uint16_t, std::conditional_t<Size == 4, uint32_t, uint64_t>>>;

template <typename T>
T readLittleEndian(Stream &stream)
{
    static_assert(std::is_trivially_copyable_v<T>);
    using Bits = UnsignedOfSize<sizeof(T)>;
    static_assert(sizeof(Bits) == sizeof(T));
    unsigned char bytes[sizeof(T)];
    // A short read returns T(), which is zero for every type used here, so a failed read and a
    // stored zero give the same result.
    if (stream.read(bytes, sizeof(T)) != sizeof(T))
        return T();
    Bits bits = 0;
    // Walks the bytes last to first so byte 0 lands in the low bits: bytes 0x34 0x12 of a short
    // give 0x1234. Widening to uint64_t keeps the shift defined for every width.
    for (size_t i = sizeof(T); i-- > 0;)
        bits = Bits(uint64_t(bits) << 8 | bytes[i]);
    T value;
    // Copying the bits rather than converting lets floats and doubles round-trip exactly.
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

template <typename T>
bool writeLittleEndian(Stream &stream, T value)
{
    using Bits = UnsignedOfSize<sizeof(T)>;
    static_assert(sizeof(Bits) == sizeof(T));
    Bits bits;
    std::memcpy(&bits, &value, sizeof(T));
    unsigned char bytes[sizeof(T)];
    // Byte i takes bits 8i to 8i+7, the exact mirror of the read loop.
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(uint64_t(bits) >> (8 * i));
    // Reports success only when the stream took every byte.
    return stream.write(bytes, sizeof(T)) == sizeof(T);
}

} // namespace

// Widths follow sizeof of each type on the build platform, and each reader returns 0 when the
// stream runs short.
char Stream::readChar() { return readLittleEndian<char>(*this); }
unsigned char Stream::readUChar() { return readLittleEndian<unsigned char>(*this); }
short Stream::readShort() { return readLittleEndian<short>(*this); }
unsigned short Stream::readUShort() { return readLittleEndian<unsigned short>(*this); }
int Stream::readInt() { return readLittleEndian<int>(*this); }
unsigned int Stream::readUInt() { return readLittleEndian<unsigned int>(*this); }
long long Stream::readLong() { return readLittleEndian<long long>(*this); }
unsigned long long Stream::readULong() { return readLittleEndian<unsigned long long>(*this); }
float Stream::readFloat() { return readLittleEndian<float>(*this); }
double Stream::readDouble() { return readLittleEndian<double>(*this); }

// Each writer returns false when fewer bytes than the type's width were written.
bool Stream::writeChar(char value) { return writeLittleEndian(*this, value); }
bool Stream::writeUChar(unsigned char value) { return writeLittleEndian(*this, value); }
bool Stream::writeShort(short value) { return writeLittleEndian(*this, value); }
bool Stream::writeUShort(unsigned short value) { return writeLittleEndian(*this, value); }
bool Stream::writeInt(int value) { return writeLittleEndian(*this, value); }
bool Stream::writeUInt(unsigned int value) { return writeLittleEndian(*this, value); }
bool Stream::writeLong(long long value) { return writeLittleEndian(*this, value); }
bool Stream::writeULong(unsigned long long value) { return writeLittleEndian(*this, value); }
bool Stream::writeFloat(float value) { return writeLittleEndian(*this, value); }
bool Stream::writeDouble(double value) { return writeLittleEndian(*this, value); }

} // namespace Korvane
