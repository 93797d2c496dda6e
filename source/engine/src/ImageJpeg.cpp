#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <new>
#include <vector>

#include <jpeglib.h>

// JPEG through libjpeg, from memory, with the pixels Qt's reader gave the engine before: the
// library's defaults (accurate integer transform, smooth upsampling), grey as R8, colour as
// RGB8, and CMYK (stored inverted, as Adobe writes it) multiplied by its black, as Qt does.
// What is decoded follows what the file really holds: the picture grows as its rows decode, and
// the first sign of missing or corrupt data refuses the file, where the library would fill the
// rest of whatever size the frame claims with grey.

namespace Korvane::detail {

namespace {

// The first scan of each 8x8 block takes at least one bit of the file (the Huffman code of its
// DC value), so a file can't hold more blocks than eight a byte; the seldom used arithmetic
// coding packs flat pictures tighter and is held to the same. A progressive or multi-scan file
// keeps the coefficients of every block (128 bytes each) until its last scan has arrived.
constexpr uint64_t MaxBlocksPerByte = 8;
// Every scan of a progressive file walks over the blocks of its components again, though it may
// take only a few bytes, so the blocks walked over all scans are bounded by the file as well:
// at the densest, 128 scans, where encoders write about ten.
constexpr uint64_t MaxScannedBlocksPerByte = 128 * MaxBlocksPerByte;

// What the source hands out once the file is used up: an end-of-picture marker, as the library
// asks of a source that runs dry. The decoder warns itself if it still needed data.
const JOCTET EndOfPicture[] = {0xff, JPEG_EOI};

// One decoding: the library's state and our handlers, found from the library's calls through
// its `client_data`. Failures jump back to where the decoding started (`failed`), as the
// library's errors can't unwind through its own code.
struct JpegSession
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    bool created = false;
    // From the first scan to the last row, any warning means corrupt or missing data; in the
    // headers and after the last row they are about metadata and trailing bytes, and are passed
    // over as Qt did.
    bool decoding = false;
    uint64_t blocks = 0;
    uint64_t most_scanned_blocks = 0;
    char message[JMSG_LENGTH_MAX] = {};

    ~JpegSession()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

JpegSession &sessionOf(j_common_ptr info)
{
    return *static_cast<JpegSession *>(info->client_data);
}

[[noreturn]] void failWithMessage(j_common_ptr info)
{
    JpegSession &session = sessionOf(info);
    info->err->format_message(info, session.message);
    std::longjmp(session.failed, 1);
}

// Level -1 is a warning; the others are trace messages.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && sessionOf(info).decoding)
        failWithMessage(info);
}

// Called before each step through the scans of a multi-scan file.
void onProgress(j_common_ptr info)
{
    JpegSession &session = sessionOf(info);
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (uint64_t(decompress->input_scan_number) * session.blocks <= session.most_scanned_blocks)
        return;
    std::snprintf(session.message, sizeof(session.message), "%d scans over %llu blocks, more than the file can hold",
                  decompress->input_scan_number, static_cast<unsigned long long>(session.blocks));
    std::longjmp(session.failed, 1);
}

void startSource(j_decompress_ptr) {}

boolean endOfFile(j_decompress_ptr info)
{
    info->src->next_input_byte = EndOfPicture;
    info->src->bytes_in_buffer = sizeof(EndOfPicture);
    return TRUE;
}

void skipBytes(j_decompress_ptr info, long count)
{
    jpeg_source_mgr &source = *info->src;
    if (count <= 0)
        return;
    if (size_t(count) > source.bytes_in_buffer) {
        endOfFile(info);
        return;
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= size_t(count);
}

void endSource(j_decompress_ptr) {}

// Sets up `session` on `bytes`; false with the reason when the headers are refused.
bool readHeaders(JpegSession &session, const QByteArray &bytes, QByteArray &error)
{
    jpeg_decompress_struct &info = session.info;
    jpeg_create_decompress(&info);
    session.created = true;
    session.source.next_input_byte = reinterpret_cast<const JOCTET *>(bytes.constData());
    session.source.bytes_in_buffer = size_t(bytes.size());
    session.source.init_source = &startSource;
    session.source.fill_input_buffer = &endOfFile;
    session.source.skip_input_data = &skipBytes;
    session.source.resync_to_restart = &jpeg_resync_to_restart;
    session.source.term_source = &endSource;
    info.src = &session.source;
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    const uint64_t file_bytes = uint64_t(bytes.size());
    if (!fileImageSizeAllowed(info.image_width, info.image_height, error) ||
        !fileCanHold(uint64_t(info.image_width) * info.image_height * 4, file_bytes, MaxPackingRatio, error))
        return false;
    const bool colour = info.output_components == 3 || info.out_color_space == JCS_CMYK;
    if (info.output_components != 1 && !colour) {
        error = "JPEG of " + QByteArray::number(info.num_components) + " components in colour space " +
                QByteArray::number(int(info.jpeg_color_space)) + " is not supported";
        return false;
    }
    if (!jpeg_has_multiple_scans(&info))
        return true;
    for (int c = 0; c < info.num_components; ++c)
        session.blocks += uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    if (session.blocks > file_bytes * MaxBlocksPerByte) {
        error = "progressive or multi-scan JPEG of " + QByteArray::number(qulonglong(session.blocks)) +
                " blocks in " + QByteArray::number(qulonglong(file_bytes)) + " bytes, at most " +
                QByteArray::number(qulonglong(MaxBlocksPerByte)) + " a byte";
        return false;
    }
    session.most_scanned_blocks = file_bytes * MaxScannedBlocksPerByte;
    session.progress.progress_monitor = &onProgress;
    info.progress = &session.progress;
    return true;
}

// Grey and colour rows decode straight into the picture; CMYK ones through `cmyk`.
void decodeRows(JpegSession &session, ImageData &image, std::vector<JSAMPLE> &cmyk)
{
    jpeg_decompress_struct &info = session.info;
    const size_t row_size = size_t(info.output_width) * size_t(image.info().pixel_size);
    const bool converted = info.out_color_space == JCS_CMYK;
    if (converted)
        cmyk.resize(size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        const JDIMENSION y = info.output_scanline;
        growRows(image, int(y) + 1);
        JSAMPLE *row = image.pixels.data() + size_t(y) * row_size;
        JSAMPROW target = converted ? cmyk.data() : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1 || !converted)
            continue;
        const JSAMPLE *in = cmyk.data();
        for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4, row += 3) {
            const int black = in[3];
            for (int c = 0; c < 3; ++c)
                row[c] = JSAMPLE(black * in[c] / 255);
        }
    }
}

// The whole decoding, between the library's failures and this function's return: nothing on
// the way may need destroying, as a failure jumps past the rest of it.
bool decode(JpegSession &session, const QByteArray &bytes, ImageData &image, std::vector<JSAMPLE> &cmyk,
            QByteArray &error)
{
    if (setjmp(session.failed)) {
        error = session.message;
        return false;
    }
    if (!readHeaders(session, bytes, error))
        return false;
    jpeg_decompress_struct &info = session.info;
    if (!describePicture(image, int(info.output_width), int(info.output_height),
                         info.output_components == 1 ? Image::FORMAT_R8 : Image::FORMAT_RGB8, error))
        return false;
    reservePicture(image, uint64_t(bytes.size()));
    session.decoding = true;
    jpeg_start_decompress(&info);
    decodeRows(session, image, cmyk);
    session.decoding = false;
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool readJpeg(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    JpegSession session;
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = &failWithMessage;
    session.errors.emit_message = &onMessage;
    session.info.client_data = &session;
    ImageData result;
    std::vector<JSAMPLE> cmyk;
    try {
        if (!decode(session, bytes, result, cmyk, error))
            return false;
    } catch (const std::bad_alloc &) {
        error = "out of memory";
        return false;
    }
    image = std::move(result);
    return true;
}

} // namespace Korvane::detail
