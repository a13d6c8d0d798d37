// The field cipher: AES-128-CBC, PKCS#7, base64; the stored form of headwords
// and descriptions.
#include "data/data_error.h"
#include "data/field_cipher.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the field cipher from plain text to stored text and back. One cipher, built from a valid
// 16-character key and IV, serves the encrypting and decrypting cases; create() is dereferenced
// unchecked, so those two literals must stay valid or no case can run. The length rows fix the
// block arithmetic, the known vector ties the output to another implementation, and the round
// trips go through both decrypt() and decryptField(). The failure cases feed damaged stored text
// to both readers and bad settings to create().
class TestFieldCipher : public QObject
{
    Q_OBJECT

    const FieldCipher cipher = *FieldCipher::create(u"Qx Rilvendo Tupa"_s, u"Wembril Oska 9Lf"_s);

private Q_SLOTS:
    void storedLength_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("base64Length");
        QTest::newRow("empty: one block of padding") << QString() << 24;
        QTest::newRow("15 bytes: one block") << u"abcdefghijklmno"_s << 24;
        // PKCS#7 adds at least one byte, so 16 bytes grow to 32, and base64 writes 32 bytes as 11
        // groups of 4 characters: 44.
        QTest::newRow("16 bytes: a full block of padding") << u"abcdefghijklmnop"_s << 44;
        // Twelve characters: nine ASCII at one byte, two ā at two and ṭ at three make 16. Padding
        // that counted characters would give one block, 24.
        QTest::newRow("16 UTF-8 bytes, fewer characters") << u"dhātu-pāṭhas"_s << 44;
        QTest::newRow("17 bytes") << u"abcdefghijklmnopq"_s << 44;
    }
    void storedLength()
    {
        QFETCH(QString, plain);
        QFETCH(int, base64Length);
        if (plain == u"dhātu-pāṭhas"_s)
            QCOMPARE(plain.toUtf8().size(), 16); // the row's premise
        const QString stored = cipher.encrypt(plain);
        QCOMPARE(stored.size(), base64Length);
        QCOMPARE(cipher.decrypt(stored), plain);
    }

    void emptyTextIsOneBlock()
    {
        const QString stored = cipher.encrypt(QString());
        QCOMPARE(stored.size(), 24);
        // 16 bytes are five groups of three and one byte over, which base64 ends with two equals
        // signs.
        QVERIFY(stored.endsWith(u"=="_s));
        QCOMPARE(QByteArray::fromBase64(stored.toLatin1()).size(), 16);
    }

    void deterministic()
    {
        // Equal plaintexts give equal stored forms: the IAST queries rely on it.
        QCOMPARE(cipher.encrypt(u"rāma"_s), cipher.encrypt(u"rāma"_s));
        // Capitals and diacritics are part of the plaintext, so a search by stored form finds the
        // exact spelling.
        QVERIFY(cipher.encrypt(u"rāma"_s) != cipher.encrypt(u"Rāma"_s));
        QVERIFY(cipher.encrypt(u"rāma"_s) != cipher.encrypt(u"rama"_s));
    }

    void knownVector()
    {
        // From the openssl command line:
        //   printf deva | openssl enc -aes-128-cbc -K <hex of key> -iv <hex of IV> | base64
        QCOMPARE(cipher.encrypt(u"deva"_s), u"yD4LxbV68fgp9mG5B8bPLw=="_s);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << u"deva"_s;
        QTest::newRow("iast") << u"kṛṣṇa ṭīkā ḍḥ ṃ ṁ ñ ṅ ṇ ś ṣ"_s;
        QTest::newRow("devanagari") << u"देव"_s;
        QTest::newRow("chinese and html") << u"<b>天神</b>; &quot;神&quot;"_s;
        QTest::newRow("outside the BMP") << u"\U0001F64F \U00020000"_s;
        QTest::newRow("long") << QString(5000, u'x');
        // A UTF-8 decoder may take a leading U+FEFF for a byte order mark and drop it; here it is
        // text and has to survive.
        QTest::newRow("leading U+FEFF") << u"\uFEFFdeva"_s;
        QTest::newRow("two U+FEFF") << u"\uFEFF\uFEFF"_s;
        QTest::newRow("U+FEFF inside") << u"de\uFEFFva"_s;
    }
    void roundTrip()
    {
        QFETCH(QString, plain);
        QCOMPARE(cipher.decrypt(cipher.encrypt(plain)), plain);
        // The stored field read as the bytes the database holds.
        const QByteArray stored = cipher.encrypt(plain).toLatin1();
        // decryptField() gives the plaintext as UTF-8 bytes in an optional, not as a QString.
        QCOMPARE(cipher.decryptField(QByteArrayView(stored)), std::optional(plain.toUtf8()));
    }

    void undecryptable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not base64") << u"@@@@not base64!"_s;
        // Valid base64, but 5 bytes are no multiple of the 16-byte block.
        QTest::newRow("base64 of 5 bytes") << QString::fromLatin1(QByteArray("12345").toBase64());
        QTest::newRow("base64 of 0 bytes") << QString();
        // The 24 characters lose their two equals signs; a lenient decoder would still read 16
        // bytes from the other 22.
        QTest::newRow("unpadded base64") << cipher.encrypt(u"deva"_s).remove(u'=');
        QTest::newRow("wrong padding") << wrongPadding();
    }
    void undecryptable()
    {
        QFETCH(QString, stored);
        QVERIFY_THROWS_EXCEPTION(DataError, cipher.decrypt(stored));
        QString error;
        // The same input fails in two ways: decrypt() throws, while decryptField() returns no
        // value and fills in the message.
        QCOMPARE(cipher.decryptField(QByteArrayView(stored.toUtf8()), &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    void invalidUtf8BecomesReplacementCharacter()
    {
        // 0xFF cannot occur in UTF-8 and 0xC3 opens a pair that never closes. Decryption succeeds
        // and each bad byte becomes one U+FFFD, so no error is raised.
        const QByteArray bytes = "de\xffva\xc3";
        const QString stored = QString::fromLatin1(cipher.encryptBytes(bytes).toBase64());
        const QString plain = cipher.decrypt(stored);
        QCOMPARE(plain, u"de\uFFFDva\uFFFD"_s);
    }

    void malformedSettingsAreRejected_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iv");
        QTest::newRow("short key") << u"short"_s << u"Wembril Oska 9Lf"_s;
        QTest::newRow("long iv") << u"Qx Rilvendo Tupa"_s << u"Wembril Oska 9Lf!"_s;
        // Sixteen characters but 17 bytes in UTF-8, so counting characters alone would let it
        // through.
        QTest::newRow("non-ASCII key") << u"Qx Rilvendo Tupā"_s << u"Wembril Oska 9Lf"_s;
        QTest::newRow("control character") << u"Qx Rilvendo\tTupa"_s << u"Wembril Oska 9Lf"_s;
    }
    void malformedSettingsAreRejected()
    {
        QFETCH(QString, key);
        QFETCH(QString, iv);
        QVERIFY(!FieldCipher::create(key, iv).has_value());
    }

private:
    QString wrongPadding() const
    {
        // A block whose last byte decrypts to an impossible pad length:
        // encrypt 16 bytes ending in 0x00 without padding by taking the
        // first block of a 32-byte ciphertext.
        QByteArray plain(16, '\0');
        // The 16 zeros encrypt to 32 bytes, the second block being padding. In CBC the first block
        // does not depend on what follows, so alone it decrypts to zeros again, and 0 is outside
        // the pad lengths 1 to 16.
        const QByteArray full = cipher.encryptBytes(plain);
        return QString::fromLatin1(full.left(16).toBase64());
    }
};

QTEST_GUILESS_MAIN(TestFieldCipher)
#include "tst_field_cipher.moc"
