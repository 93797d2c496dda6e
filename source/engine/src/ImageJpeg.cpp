#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// JPEG through libjpeg, from memory, with the pixels Qt's reader gives: the library's defaults
// (accurate integer transform, smooth upsampling), grey as R8, colour as RGB8, and CMYK (stored
// inverted, as Adobe writes it) multiplied by its black, as Qt does. Rows decode straight into
// the picture, and the first corrupt data the library warns of refuses the file, where it would
// fill the rest of the picture with grey.
//
// How much a file may claim depends on its coding. Huffman-coded data is held to what its bytes
// can hold: the picture's bytes to the packing allowance, a progressive file's blocks to eight a
// byte, and data that ends before the last row is refused; the picture grows as its rows decode,
// so a file that claims more than it holds costs what it really held. Arithmetic coding has no
// packing ceiling (an encoder writes a flat picture of any size in a hundred bytes or so), and
// its encoders drop a scan's trailing zero bytes, so the data of a valid file may end before its
// last row, the rest decoding from zeros. Such a file can't be told from one that claims what it
// doesn't hold, so it is bounded only by the picture limits of every file (MaxFileImageSide,
// MaxFileImagePixels) and read whole, as Qt reads it; its picture is taken at once, at the size
// the frame claims, so its rows are decoded into it without a copy. At the limits that is about
// 800 MB, what a real picture of that size costs.

namespace Korvane::detail {

namespace {

// The first scan of each 8x8 block takes at least one bit of a Huffman-coded file (the code of
// its DC value), so such a file can't hold more blocks than eight a byte. A progressive or
// multi-scan file keeps the coefficients of every block (128 bytes each) until its last scan has
// arrived; an arithmetic-coded one, whose blocks take no bits at all where they are flat, is
// bounded by its picture's size alone.
constexpr uint64_t MaxBlocksPerByte = 8;
// Every scan walks over all the blocks of its components again, however few bytes it takes.
// Encoders walk over each block in at most seven scans (counting each scan by the blocks of the
// components it holds): libjpeg's standard scripts, which Qt, GIMP, cjpeg and jpegtran write, in
// six, the deepest scripts of optimising encoders (the DC values refined, the luminance sent
// from bit 3 and refined bit by bit) in seven. A little over twice that is allowed: a script of
// hundreds of scans is refused at the first walk beyond, and a file at the bound costs about
// twice what the standard script does (for a flat picture, the cheapest to decode, five to seven
// times its baseline file, where the standard script costs three). Arithmetic-coded files are
// written in the same scripts and held to the same bound.
constexpr uint64_t MaxWalksPerBlock = 16;

// What the source hands out once the file is used up: an end-of-picture marker, as the library
// asks of a source that runs dry. A Huffman decoder that still needed data warns of it; an
// arithmetic decoder decodes the rest of its scan from zeros, as after any marker.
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
    // over as Qt does.
    bool decoding = false;
    // Blocks of all components, and those the scans so far walk over (multi-scan files only).
    uint64_t blocks = 0;
    uint64_t walked_blocks = 0;
    int charged_scan = 0;
    char message[JMSG_LENGTH_MAX] = {};

    ~JpegSession()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }

    template <typename... Values>
    [[noreturn]] void fail(const char *format, Values... values)
    {
        std::snprintf(message, sizeof(message), format, values...);
        std::longjmp(failed, 1);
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

// Level -1 is a warning; the others are trace messages. Bytes before the end marker are met only
// after the last scan's data is complete (within a scan they are taken as data): they are
// trailing bytes, passed over as after a baseline file's last row.
void onMessage(j_common_ptr info, int level)
{
    const jpeg_error_mgr &errors = *info->err;
    const bool trailing = errors.msg_code == JWRN_EXTRANEOUS_DATA && errors.msg_parm.i[1] == JPEG_EOI;
    if (level < 0 && sessionOf(info).decoding && !trailing)
        failWithMessage(info);
}

// Charges the scan being read to the walks over the blocks the file may make.
void chargeScan(JpegSession &session)
{
    const jpeg_decompress_struct &info = session.info;
    if (info.input_scan_number == session.charged_scan)
        return;
    session.charged_scan = info.input_scan_number;
    for (int c = 0; c < info.comps_in_scan; ++c)
        session.walked_blocks +=
            uint64_t(info.cur_comp_info[c]->width_in_blocks) * info.cur_comp_info[c]->height_in_blocks;
    if (session.walked_blocks > session.blocks * MaxWalksPerBlock)
        session.fail("%d scans walk over more than %llu times its %llu blocks", info.input_scan_number,
                     static_cast<unsigned long long>(MaxWalksPerBlock),
                     static_cast<unsigned long long>(session.blocks));
}

// Called before each step through the scans of a multi-scan file, and before each row.
void onProgress(j_common_ptr info)
{
    chargeScan(sessionOf(info));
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
    const bool huffman = !info.arith_code;
    if (!fileImageSizeAllowed(info.image_width, info.image_height, error) ||
        (huffman &&
         !fileCanHold(uint64_t(info.image_width) * info.image_height * 4, file_bytes, MaxPackingRatio, error)))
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
    if (huffman && session.blocks > file_bytes * MaxBlocksPerByte) {
        error = "progressive or multi-scan JPEG of " + QByteArray::number(qulonglong(session.blocks)) +
                " blocks in " + QByteArray::number(qulonglong(file_bytes)) + " bytes, at most " +
                QByteArray::number(qulonglong(MaxBlocksPerByte)) + " a byte";
        return false;
    }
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
    // Arithmetic-coded rows go into the whole picture taken at once, never copied as it grows.
    if (info.arith_code)
        image.pixels.reserve(image.levelSize(0));
    else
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
        error = outOfMemory();
        return false;
    }
    image = std::move(result);
    return true;
}

} // namespace Korvane::detail
