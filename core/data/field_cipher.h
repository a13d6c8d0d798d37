// AES-128-CBC with PKCS#7 padding and base64 text, the stored form of the
// encrypted `name` and `desc` columns of the dictionary databases. One key and
// one IV serve every field, so equal plaintexts give equal stored texts.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class FieldCipher
{
public:
    // Both texts must be 16 printable ASCII characters (see isValidCipherText).
    static std::optional<FieldCipher> create(const QString &key, const QString &iv);

    // UTF-8 bytes of `text`, encrypted, as padded standard base64.
    QString encrypt(const QString &text) const;

    // Inverse of encrypt. Throws DataError when the text is not base64, the
    // ciphertext is not a whole number of blocks or the padding is wrong.
    // Bytes that are not valid UTF-8 after decryption become U+FFFD.
    QString decrypt(const QString &stored) const;

    // The plaintext bytes of a stored field, undecoded; nothing (with the
    // reason in `error`) where decrypt() would throw.
    std::optional<QByteArray> decryptField(const QString &stored, QString *error = nullptr) const;
    // The same for a stored field held as its ASCII bytes.
    std::optional<QByteArray> decryptField(QByteArrayView stored, QString *error = nullptr) const;

    // The raw transforms, for callers that hold bytes already.
    QByteArray encryptBytes(const QByteArray &plain) const;
    std::optional<QByteArray> decryptBytes(const QByteArray &cipher) const;

private:
    std::optional<QByteArray> transform(const QByteArray &input, bool encrypting) const;
    std::optional<QByteArray> decryptDecoded(const QByteArray &decoded, QString *error) const;

    FieldCipher(QByteArray key, QByteArray iv) : m_key(std::move(key)), m_iv(std::move(iv)) {}
    QByteArray m_key;
    QByteArray m_iv;
};
