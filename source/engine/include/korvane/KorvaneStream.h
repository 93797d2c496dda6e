#pragma once

#include <korvane/KorvanePtr.h>

#include <cstddef>

namespace Korvane {

// A byte stream, with readers and writers of fixed-size fields in little-endian order whatever
// the host. A field that cannot be read whole reads as zero.
class Stream : public APIInterface
{
public:
    // The number of bytes moved; fewer than `size` means the end of the data or an error.
    virtual size_t read(void *data, size_t size) = 0;
    virtual size_t write(const void *data, size_t size) = 0;

    char readChar();
    unsigned char readUChar();
    short readShort();
    unsigned short readUShort();
    int readInt();
    unsigned int readUInt();
    long long readLong();
    unsigned long long readULong();
    float readFloat();
    double readDouble();

    // True when the whole field was written.
    bool writeChar(char value);
    bool writeUChar(unsigned char value);
    bool writeShort(short value);
    bool writeUShort(unsigned short value);
    bool writeInt(int value);
    bool writeUInt(unsigned int value);
    bool writeLong(long long value);
    bool writeULong(unsigned long long value);
    bool writeFloat(float value);
    bool writeDouble(double value);

protected:
    Stream() = default;
};

} // namespace Korvane
