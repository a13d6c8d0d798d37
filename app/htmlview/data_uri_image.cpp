#include "app/htmlview/data_uri_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>

namespace {

// Images larger than this (in either direction, or in encoded bytes) are not
// decoded: entries carry small inline pictures at most.
constexpr int kMaxImageSide = 4096;
constexpr qsizetype kMaxImageBytes = 4 * 1024 * 1024;

} // namespace

QImage decodeDataUri(const QByteArray &uri)
{
    const qsizetype comma = uri.indexOf(',');
    if (comma < 0 || uri.size() > kMaxImageBytes * 2)
        return {};
    const QByteArray header = uri.mid(5, comma - 5).toLower();
    const QByteArray payload = uri.mid(comma + 1);
    QByteArray bytes = header.endsWith(";base64") ? QByteArray::fromBase64(payload)
                                                  : QByteArray::fromPercentEncoding(payload);
    if (bytes.isEmpty() || bytes.size() > kMaxImageBytes)
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Raster formats only: an SVG may name other files to draw.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    static const QList<QByteArray> raster = {"png", "jpeg", "gif", "bmp", "webp"};
    if (!raster.contains(format))
        return {};
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        return {};
    return reader.read();
}
