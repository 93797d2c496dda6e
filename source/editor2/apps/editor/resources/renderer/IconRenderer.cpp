// Build tool: turns the editor's SVG drawings into the PNG files the resources embed, each at the
// size its drawing declares, and writes animated GIFs of drawings that turn (the "processing"
// spinner). The drawings may use the fonts given with --font, so text renders the same on every
// machine.
//
//   editor_icon_renderer --source DIR --output DIR [--font FILE]... [--spin REL.svg]... REL.svg...
//
// REL.svg becomes OUTPUT/REL.png; a --spin drawing becomes OUTPUT/REL.gif as well.

#include <korvane/KorvaneWholeFile.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int SPIN_FRAMES = 12;
constexpr int SPIN_FRAME_DELAY_CS = 8; // hundredths of a second
// Pixels less covered than this are transparent in a GIF, which has no partial transparency.
constexpr int GIF_ALPHA_THRESHOLD = 128;

QImage render(QSvgRenderer &renderer, qreal degrees)
{
    const QSize size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// GIF's LZW code stream, least significant bit first, in sub-blocks of at most 255 bytes.
class LzwWriter
{
public:
    explicit LzwWriter(QByteArray &out) : out_(out) {}

    void encode(const std::vector<uchar> &pixels)
    {
        reset();
        write(CLEAR);
        int prefix = pixels.front();
        for (size_t i = 1; i < pixels.size(); ++i) {
            const int key = (prefix << 8) | pixels[i];
            const auto found = codes_.constFind(key);
            if (found != codes_.constEnd()) {
                prefix = *found;
                continue;
            }
            write(prefix);
            if (next_ >= MAX_CODE) {
                write(CLEAR);
                reset();
            } else {
                codes_.insert(key, next_++);
            }
            prefix = pixels[i];
        }
        write(prefix);
        write(END);
        if (bitCount_ > 0)
            block_.append(char(bits_ & 0xff));
        flushBlock();
        out_.append('\0');
    }

private:
    static constexpr int CLEAR = 256;
    static constexpr int END = 257;
    static constexpr int MAX_CODE = 4095;

    void reset()
    {
        codes_.clear();
        codeSize_ = 9;
        next_ = END + 1;
    }

    void write(int code)
    {
        bits_ |= quint32(code) << bitCount_;
        bitCount_ += codeSize_;
        while (bitCount_ >= 8) {
            block_.append(char(bits_ & 0xff));
            bits_ >>= 8;
            bitCount_ -= 8;
            if (block_.size() == 255)
                flushBlock();
        }
        // The reader widens its codes once the table reaches the current width.
        if (next_ >= (1 << codeSize_) && codeSize_ < 12)
            ++codeSize_;
    }

    void flushBlock()
    {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    QByteArray &out_;
    QByteArray block_;
    QHash<int, int> codes_;
    quint32 bits_ = 0;
    int bitCount_ = 0;
    int codeSize_ = 9;
    int next_ = END + 1;
};

void appendWord(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// An endlessly looping GIF of the frames; index 0 of the colour table is transparent.
QByteArray encodeGif(const std::vector<QImage> &frames)
{
    QVector<QRgb> table{qRgba(0, 0, 0, 0)};
    QHash<QRgb, int> index;
    std::vector<std::vector<uchar>> indexed;
    for (const QImage &frame : frames) {
        const QImage straight = frame.convertToFormat(QImage::Format_ARGB32);
        std::vector<uchar> pixels;
        for (int y = 0; y < straight.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
            for (int x = 0; x < straight.width(); ++x) {
                if (qAlpha(line[x]) < GIF_ALPHA_THRESHOLD) {
                    pixels.push_back(0);
                    continue;
                }
                // 5 bits a channel keeps the antialiased edges within 255 colours.
                const QRgb colour = qRgb(qRed(line[x]) & 0xf8, qGreen(line[x]) & 0xf8, qBlue(line[x]) & 0xf8);
                auto found = index.find(colour);
                if (found == index.end()) {
                    if (table.size() == 256) {
                        std::fprintf(stderr, "editor_icon_renderer: more than 255 colours in a GIF\n");
                        return {};
                    }
                    found = index.insert(colour, table.size());
                    table.append(colour);
                }
                pixels.push_back(uchar(*found));
            }
        }
        indexed.push_back(std::move(pixels));
    }
    table.resize(256);

    const QSize size = frames.front().size();
    QByteArray out("GIF89a");
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append(char(0xf7)); // global table of 256 colours, 8 bits a channel
    out.append('\0');       // background: the transparent index
    out.append('\0');
    for (const QRgb colour : table) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever
    for (const std::vector<uchar> &pixels : indexed) {
        out.append("\x21\xf9\x04\x09", 4); // restore to background, index 0 transparent
        appendWord(out, SPIN_FRAME_DELAY_CS);
        out.append("\x00\x00", 2);
        out.append('\x2c');
        appendWord(out, 0);
        appendWord(out, 0);
        appendWord(out, size.width());
        appendWord(out, size.height());
        out.append('\0');
        out.append('\x08'); // minimum code size
        LzwWriter(out).encode(pixels);
    }
    out.append('\x3b');
    return out;
}

// A picture without a transparent pixel is stored without alpha: it reads in half the time and is
// drawn as read, where a picture with alpha is converted to premultiplied alpha first.
QImage forStorage(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Written whole or not at all: the build takes a file that is there for one it made.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason = QStringLiteral("nothing to write");
    if (!data.isEmpty() && Korvane::writeWholeFile(path, data, reason))
        return true;
    std::fprintf(stderr, "editor_icon_renderer: cannot write %s: %s\n", qPrintable(path), qPrintable(reason));
    return false;
}

bool renderOne(const QString &source, const QString &output, const QString &relative, bool spin)
{
    QSvgRenderer renderer(source + QLatin1Char('/') + relative);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "editor_icon_renderer: cannot read %s\n", qPrintable(relative));
        return false;
    }
    const QString base = output + QLatin1Char('/') + relative.chopped(4);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!forStorage(render(renderer, 0)).save(&buffer, "PNG"))
        png.clear();
    if (!writeFile(base + QStringLiteral(".png"), png))
        return false;
    if (!spin)
        return true;
    std::vector<QImage> frames;
    for (int i = 0; i < SPIN_FRAMES; ++i)
        frames.push_back(render(renderer, 360.0 * i / SPIN_FRAMES));
    return writeFile(base + QStringLiteral(".gif"), encodeGif(frames));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString source;
    QString output;
    QStringList spinning;
    QStringList drawings;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        const bool hasValue = !arguments.isEmpty();
        if (argument == QLatin1String("--source") && hasValue)
            source = arguments.takeFirst();
        else if (argument == QLatin1String("--output") && hasValue)
            output = arguments.takeFirst();
        else if (argument == QLatin1String("--font") && hasValue) {
            const QString font = arguments.takeFirst();
            if (QFontDatabase::addApplicationFont(font) < 0) {
                std::fprintf(stderr, "editor_icon_renderer: cannot load font %s\n", qPrintable(font));
                return 1;
            }
        } else if (argument == QLatin1String("--spin") && hasValue)
            spinning.append(arguments.takeFirst());
        else
            drawings.append(argument);
    }
    if (source.isEmpty() || output.isEmpty()) {
        std::fprintf(stderr, "usage: editor_icon_renderer --source DIR --output DIR [--font FILE]... "
                             "[--spin REL.svg]... REL.svg...\n");
        return 2;
    }
    bool ok = true;
    for (const QString &drawing : drawings)
        ok = renderOne(source, output, drawing, spinning.contains(drawing)) && ok;
    return ok ? 0 : 1;
}
