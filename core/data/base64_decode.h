// Decoding of the stored fields' base64 without Qt's general decoder, which
// checks every character against every option and needs Latin-1 bytes
// first: on a query returning 30 entries that was three quarters of the
// time spent decrypting.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// The bytes of `text` when it is canonical padded base64 of the standard
// alphabet, as QByteArray::toBase64 writes it: a non-empty multiple of four
// characters, "=" only as the last one or two. For anything else, nullopt:
// the caller decides with Qt's validating decoder. Where this returns
// bytes, QByteArray::fromBase64Encoding returns the same.
std::optional<QByteArray> decodeCanonicalBase64(QStringView text);
// The same for text held as ASCII (or UTF-8) bytes.
std::optional<QByteArray> decodeCanonicalBase64(QByteArrayView text);
