#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// JPEG through libjpeg, from memory, with the pixels Qt's reader gave the engine before: the
// library's defaults (accurate integer transform, smooth upsampling), grey as R8, colour as
// RGB8, and CMYK (stored inverted, as Adobe writes it) multiplied by its black, as Qt does.
// What is decoded follows what the file really holds: the picture grows as its rows decode, and
// the first sign of missing or corrupt data refuses the file, where the library would fill the
// rest of whatever size the frame claims with grey (arithmetic-coded data, which may end early,
// once the rows outgrow the bytes read).

namespace Korvane::detail {

namespace {

// The first scan of each 8x8 block takes at least one bit of the file (the Huffman code of its
// DC value), so a file can't hold more blocks than eight a byte; the seldom used arithmetic
// coding packs flat pictures tighter and is held to the same. A progressive or multi-scan file
// keeps the coefficients of every block (128 bytes each) until its last scan has arrived.
constexpr uint64_t MaxBlocksPerByte = 8;
// Every scan walks over all the blocks of its components again, however few bytes it takes.
// Encoders walk over each block in at most seven scans (counting each scan by the blocks of the
// components it holds): libjpeg's standard scripts, which Qt, GIMP, cjpeg and jpegtran write, in
// six, the deepest scripts of optimising encoders (the DC values refined, the luminance sent
// from bit 3 and refined bit by bit) in seven. A little over twice that is allowed: a script of
// hundreds of scans is refused at the first walk beyond, and a file at the bound costs about
// twice what the standard script does (for a flat picture, the cheapest to decode, five to seven
// times its baseline file, where the standard script costs three).
constexpr uint64_t MaxWalksPerBlock = 16;
// What arithmetic-coded data ending early may always decode to, in bytes of pixels counted as the
// packing allowance counts them (four a pixel): 1024 x 1024, which an encoder writes flat in a
// byte or two.
constexpr uint64_t ArithmeticTailAllowance = uint64_t(4) << 20;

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
    uint64_t file_bytes = 0;
    bool used_up = false;
    // Where the first scan's data begins.
    uint64_t scans_start = 0;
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

    // What the decoder has taken: once the file is used up, the whole file and the end marker
    // handed out after it.
    uint64_t bytesRead() const
    {
        return used_up ? file_bytes + sizeof(EndOfPicture) : file_bytes - source.bytes_in_buffer;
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

// Arithmetic decoding, unlike Huffman decoding, never warns when its data runs out: once it meets
// a marker it decodes zeros to the end of the scan. Encoders rely on that (they drop a scan's
// trailing zero bytes, so a picture's flat last rows may take no byte at all), so running out is
// no fault in itself, but the rows it leaves are not in the file. The marker the decoder met is
// the library's `unread_marker`, seen here between rows: a restart marker only ends an interval
// (the next interval checks its number), any other ends the scan's data. Once the data ended
// before the last row, the rows decoded so far are held to what the scans' bytes up to there
// could hold at the packing allowance; the headers before the first scan and the bytes after the
// marker don't count. Noise, or a scan with no data, is so refused within a few rows instead of
// being decoded from zeros to the bottom of the picture it claims.
void checkArithmeticData(JpegSession &session)
{
    const jpeg_decompress_struct &info = session.info;
    const int marker = info.unread_marker;
    const bool restart = info.restart_interval != 0 && marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
    if (!info.arith_code || marker == 0 || restart || info.input_iMCU_row >= info.total_iMCU_rows)
        return;
    const uint64_t rows =
        std::min<uint64_t>(uint64_t(info.input_iMCU_row) * info.max_v_samp_factor * DCTSIZE, info.image_height);
    const uint64_t coded = session.bytesRead() - 2 - session.scans_start; // the marker's two bytes are read
    if (rows * info.image_width * 4 <= std::max(coded * MaxPackingRatio, ArithmeticTailAllowance))
        return;
    session.fail("arithmetic-coded data ends after %llu bytes, too few for %llu of its %u rows",
                 static_cast<unsigned long long>(coded), static_cast<unsigned long long>(rows), info.image_height);
}

// Called before each step through the scans of a multi-scan file, and before each row.
void onProgress(j_common_ptr info)
{
    JpegSession &session = sessionOf(info);
    if (session.blocks != 0)
        chargeScan(session);
    checkArithmeticData(session);
}

void startSource(j_decompress_ptr) {}

boolean endOfFile(j_decompress_ptr info)
{
    sessionOf(reinterpret_cast<j_common_ptr>(info)).used_up = true;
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
    session.file_bytes = uint64_t(bytes.size());
    jpeg_read_header(&info, TRUE);
    session.scans_start = session.bytesRead();
    session.progress.progress_monitor = &onProgress;
    info.progress = &session.progress;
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
        error = outOfMemory();
        return false;
    }
    image = std::move(result);
    return true;
}

} // namespace Korvane::detail
