// The HTML view's only image source: pictures embedded in entries as data:
// URIs. Nothing is ever fetched.
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a data: URI ("data:[<type>][;base64],<data>") holding a raster
// image; a null image for anything else, or for an image too large to decode.
QImage decodeDataUri(const QByteArray &uri);
