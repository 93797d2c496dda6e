#include <korvane/testing/JpegFile.h>

#include <cstdlib>

namespace Korvane::testing {

QByteArray libjpegFile(int width, int height, int components, J_COLOR_SPACE colour_space,
                       const std::vector<unsigned char> &samples, const JpegEncoding &encoding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = colour_space;
    jpeg_set_defaults(&info);
    info.restart_in_rows = int(encoding.restart_rows);
    info.arith_code = encoding.arithmetic;
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    if (!encoding.script.empty()) {
        info.scan_info = encoding.script.data();
        info.num_scans = int(encoding.script.size());
    }
    jpeg_start_compress(&info, TRUE);
    const size_t row_size = size_t(width) * size_t(components);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPLE *>(samples.data() + size_t(info.next_scanline) * row_size);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), int(size));
    std::free(buffer);
    return bytes;
}

} // namespace Korvane::testing
