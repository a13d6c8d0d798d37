// The fast decoder of stored fields' base64: it takes exactly the canonical
// form encrypt() writes, as text or as bytes, and wherever it answers, Qt's
// decoder agrees.
#include "data/base64_decode.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reference decoder for agreesWithQt(). AbortOnBase64DecodingErrors makes Qt report an illegal
// character instead of skipping it, so "TW u" gives no value here rather than the bytes of "TWu".
std::optional<QByteArray> qtDecode(const QString &text)
{
    auto r = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return std::move(*r);
}

} // namespace

class TestBase64Decode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One to three bytes cover the ways a last group can end: "TQ==", "TWE=" and "TWFu".
    void canonicalTextDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one byte (two pads)") << QByteArray("M");
        QTest::newRow("two bytes (one pad)") << QByteArray("Ma");
        QTest::newRow("three bytes (no pad)") << QByteArray("Man");
        // 256 bytes are 85 groups of three and one byte over, so this longer text ends in two
        // pads.
        QTest::newRow("every byte value") << [] {
            QByteArray all(256, Qt::Uninitialized);
            for (int i = 0; i < 256; ++i)
                all[i] = char(i);
            return all;
        }();
    }
    void canonicalTextDecodes()
    {
        QFETCH(QByteArray, bytes);
        const QString text = QString::fromLatin1(bytes.toBase64());
        // The expected value is an optional, so a declined text fails as a mismatch and no empty
        // optional is read.
        QCOMPARE(decodeCanonicalBase64(text), std::optional<QByteArray>(bytes));
        QCOMPARE(decodeCanonicalBase64(QByteArrayView(bytes.toBase64())),
                 std::optional<QByteArray>(bytes));
    }

    // Left to Qt's decoder, which rejects most of them.
    void otherTextIsDeclined_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("unpadded") << u"TWE"_s;
        QTest::newRow("length not a multiple of four") << u"TWFuTQ"_s;
        QTest::newRow("three pads") << u"T==="_s;
        QTest::newRow("four pads") << u"===="_s;
        // Four characters, so the length passes and the place of the pad has to decide.
        QTest::newRow("pad inside") << u"TW=u"_s;
        QTest::newRow("pad, then data") << u"TQ==TWFu"_s;
        QTest::newRow("URL alphabet") << u"TW-_"_s;
        QTest::newRow("blank") << u"TW u"_s;
        QTest::newRow("line feed") << u"TWFu\nTWFu"_s;
        // The é takes two bytes in UTF-8, so the byte form is five long while the text form is
        // four.
        QTest::newRow("Latin-1 letter") << u"TWFé"_s;
        QTest::newRow("outside Latin-1") << u"TWFā"_s;
        // The _s literal keeps the written NUL, so this is a text of four characters, not three.
        QTest::newRow("NUL") << u"TWF\0"_s;
    }
    void otherTextIsDeclined()
    {
        QFETCH(QString, text);
        QCOMPARE(decodeCanonicalBase64(text), std::nullopt);
        QCOMPARE(decodeCanonicalBase64(QByteArrayView(text.toUtf8())), std::nullopt);
    }

    // Random texts near the alphabet: where the fast decoder answers, Qt's
    // decoder gives the same bytes.
    void agreesWithQt()
    {
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(20261216);
        const QString letters = u"ABZaz09+/==-_ é\n"_s;
        int answered = 0;
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Zero to twelve characters, up to three groups of four. "=" stands twice among the 16
            // letters to make pads more frequent.
            const int length = int(random.bounded(13));
            for (int i = 0; i < length; ++i)
                text += letters.at(int(random.bounded(int(letters.size()))));
            const auto fast = decodeCanonicalBase64(text);
            // The letters are all in Latin-1, so toLatin1() loses nothing and both overloads see
            // the same characters.
            QCOMPARE(decodeCanonicalBase64(QByteArrayView(text.toLatin1())), fast);
            // Agreement is checked one way: a text the fast decoder declines may still be one Qt
            // accepts.
            if (!fast)
                continue;
            ++answered;
            const auto qt = qtDecode(text);
            QVERIFY2(qt.has_value(), qPrintable(text));
            QCOMPARE(*fast, *qt);
        }
        QVERIFY(answered > 100); // the comparison ran on real cases
    }
};

QTEST_GUILESS_MAIN(TestBase64Decode)
#include "tst_base64_decode.moc"
