// Stored fields and search texts from anywhere: decrypting arbitrary text
// either yields a string or raises DataError, never crashes; encrypting any
// text and decrypting it gives the text back; the table base64 decoder
// gives what Qt's gives.
#include "data/base64_decode.h"
#include "data/data_error.h"
#include "data/field_cipher.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FieldCipher cipher = *FieldCipher::create(QStringLiteral("Qx Rilvendo Tupa"),
                                                           QStringLiteral("Wembril Oska 9Lf"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // As a stored field (text that should be base64).
    try {
        (void)cipher.decrypt(QString::fromLatin1(bytes));
    } catch (const DataError &) {
    }
    // As ciphertext that is valid base64.
    try {
        (void)cipher.decrypt(QString::fromLatin1(bytes.toBase64()));
    } catch (const DataError &) {
    }
    // The table decoder agrees with Qt's wherever it answers.
    if (const auto fast = decodeCanonicalBase64(QString::fromLatin1(bytes))) {
        const auto qt = QByteArray::fromBase64Encoding(
            bytes, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!qt || *qt != *fast)
            std::abort();
    }
    // As a search text.
    const QString text = QString::fromUtf8(bytes);
    if (cipher.decrypt(cipher.encrypt(text)) != text)
        std::abort();
    return 0;
}
