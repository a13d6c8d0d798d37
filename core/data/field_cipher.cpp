#include "data/field_cipher.h"

#include "data/app_settings.h"
#include "data/base64_decode.h"
#include "data/data_error.h"

#include <QStringDecoder>
#include <memory>
#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace {

struct CtxDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// The algorithm is fetched from the provider once, and each thread keeps
// one context: every query decrypts two fields per row, and OpenSSL 3's
// implicit fetch and context allocation cost more than decrypting a
// typical field.
const EVP_CIPHER *aes128cbc()
{
    static const EVP_CIPHER *cipher = [] {
        const EVP_CIPHER *fetched = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
        return fetched ? fetched : EVP_aes_128_cbc();
    }();
    return cipher;
}

EVP_CIPHER_CTX *threadContext()
{
    thread_local CtxPtr ctx(EVP_CIPHER_CTX_new());
    return ctx.get();
}

constexpr int kBlock = 16;

} // namespace

std::optional<FieldCipher> FieldCipher::create(const QString &key, const QString &iv)
{
    if (!isValidCipherText(key) || !isValidCipherText(iv))
        return std::nullopt;
    return FieldCipher(key.toUtf8(), iv.toUtf8());
}

std::optional<QByteArray> FieldCipher::transform(const QByteArray &input, bool encrypting) const
{
    EVP_CIPHER_CTX *ctx = threadContext();
    QByteArray out(input.size() + kBlock, Qt::Uninitialized);
    const auto *key = reinterpret_cast<const unsigned char *>(m_key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(m_iv.constData());
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    int len = 0;
    if (!ctx || EVP_CipherInit_ex(ctx, aes128cbc(), nullptr, key, iv, encrypting ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx, dst, &len, reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size())) != 1)
        return std::nullopt;
    int total = len;
    if (EVP_CipherFinal_ex(ctx, dst + total, &len) != 1)
        return std::nullopt; // on decryption: the padding is not PKCS#7
    total += len;
    out.truncate(total);
    return out;
}

QByteArray FieldCipher::encryptBytes(const QByteArray &plain) const
{
    auto out = transform(plain, true);
    if (!out)
        throw DataError(u"encryption failed"_s);
    return *out;
}

std::optional<QByteArray> FieldCipher::decryptBytes(const QByteArray &cipher) const
{
    if (cipher.isEmpty() || cipher.size() % kBlock != 0)
        return std::nullopt;
    return transform(cipher, false);
}

QString FieldCipher::encrypt(const QString &text) const
{
    return QString::fromLatin1(encryptBytes(text.toUtf8()).toBase64());
}

std::optional<QByteArray> FieldCipher::decryptField(const QString &stored, QString *error) const
{
    if (std::optional<QByteArray> decoded = decodeCanonicalBase64(stored))
        return decryptDecoded(*decoded, error);
    return decryptField(QByteArrayView(stored.toLatin1()), error);
}

std::optional<QByteArray> FieldCipher::decryptField(QByteArrayView stored, QString *error) const
{
    std::optional<QByteArray> decoded = decodeCanonicalBase64(stored);
    if (!decoded) {
        // Not in the form encrypt() writes: Qt's decoder has the last word.
        auto lenient = QByteArray::fromBase64Encoding(stored.toByteArray(),
                                                      QByteArray::Base64Encoding |
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (!lenient || stored.size() % 4 != 0) {
            if (error)
                *error = u"a stored field is not valid base64"_s;
            return std::nullopt;
        }
        decoded = std::move(*lenient);
    }
    return decryptDecoded(*decoded, error);
}

std::optional<QByteArray> FieldCipher::decryptDecoded(const QByteArray &decoded,
                                                      QString *error) const
{
    auto plain = decryptBytes(decoded);
    if (!plain && error)
        *error = u"a stored field does not decrypt (wrong length or padding)"_s;
    return plain;
}

QString FieldCipher::decrypt(const QString &stored) const
{
    QString error;
    const auto plain = decryptField(stored, &error);
    if (!plain)
        throw DataError(error);
    // A field is text, not a file: a leading U+FEFF is content and stays
    // (QString::fromUtf8 would take it for a byte order mark and drop it).
    // Malformed bytes become U+FFFD.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(*plain);
}
