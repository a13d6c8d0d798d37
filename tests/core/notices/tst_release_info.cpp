// The update endpoint's answer: reading it, and what it announces.
#include "data/app_settings.h"
#include "notices/release_info.h"
#include "notices/web_addresses.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test, except the _data slots, which fill the table for the
// slot of the same base name.
class TstReleaseInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void announcement_data();
    void announcement();
    void textForm();
    void addresses();
};

namespace {
// Used twice: as the address handed to announcementFor, and in addresses() as the download address
// that WebAddresses must build from the settings.
const QString kDownload = u"https://www.tanvira.example/cidian"_s;

// Builds the complete expected text for a release with another version. Both arguments go in
// unchanged, so a row about cutting or stripping has to pass the already shortened or stripped
// form.
QString newVersionMessage(const QString &version, const QString &content)
{
    // The address is written out again here, so a change to kDownload has to be made in this text
    // too.
    return u"新版本 "_s + version + u" 发布了!\n\n更新如下:\n\n"_s + content +
           u"\n\n请到Tanvira网站 https://www.tanvira.example/cidian 更新!"_s;
}
} // namespace

void TstReleaseInfo::announcement_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("announced"); // null = nothing announced

    // announcementFor gets no version argument, so the "same version" rows rely on the build under
    // test calling itself 1.0.13. A version bump has to update every row that uses it.
    QTest::newRow("same version, no notice")
        << R"({"version":"1.0.13","content":"x","notice":""})"_ba << true << QString();
    QTest::newRow("same version, notice shown alone")
        << R"({"version":"1.0.13","content":"x","notice":"服务器维护 <b>今晚</b>"})"_ba << true
        << u"服务器维护 <b>今晚</b>"_s;
    QTest::newRow("newer version, notice ignored")
        << R"({"version":"1.0.14","content":"修正\n新增词典","notice":"n"})"_ba << true
        << newVersionMessage(u"1.0.14"_s, u"修正\n新增词典"_s);
    // Versions are compared for equality, not order: 1.0.2 is below 1.0.13 and is still announced.
    // The empty content leaves its place in the message blank.
    QTest::newRow("lower version counts as different")
        << R"({"version":"1.0.2","content":"","notice":""})"_ba << true
        << newVersionMessage(u"1.0.2"_s, QString());
    // Nothing is trimmed before the comparison, and the blank also reaches the message.
    QTest::newRow("extra space counts as different")
        << R"({"version":"1.0.13 ","content":"c","notice":""})"_ba << true
        << newVersionMessage(u"1.0.13 "_s, u"c"_s);
    QTest::newRow("line breaks of content kept")
        << R"({"version":"2.0","content":"a\r\n\nb\n","notice":""})"_ba << true
        << newVersionMessage(u"2.0"_s, u"a\r\n\nb\n"_s);
    // The endpoint's texts cannot turn the app's words around (no bidi
    // controls) nor push the download address out of the toast (bounded).
    QTest::newRow("bidi override in the content and version dropped")
        << "{\"version\":\"1.0.14\xe2\x80\xae\",\"content\":\"a\xe2\x80\xae"
           "b\xe2\x81\xa6"
           "c\",\"notice\":\"\"}"_ba
        << true << newVersionMessage(u"1.0.14"_s, u"abc"_s);
    // The ellipsis comes on top of the limit, so the shown content is kMaxContentChars + 1
    // characters long. Only the final message is compared, so the row holds whichever of fromBody
    // and announcementFor does the cutting.
    QTest::newRow("long content cut, the address kept")
        << (R"({"version":"2.0","content":")"_ba + QByteArray(5000, 'a') + R"(","notice":""})"_ba)
        << true << newVersionMessage(u"2.0"_s, QString(kMaxContentChars, u'a') + u"…"_s);
    // The body holds 30 JSON-escaped line breaks. Exactly kMaxContentLines lines remain, and the
    // ellipsis takes the place of the last one's line break.
    QTest::newRow("many lines of content cut")
        << (R"({"version":"2.0","content":")"_ba + QByteArray("l\\n").repeated(30) +
            R"(","notice":""})"_ba)
        << true << newVersionMessage(u"2.0"_s, u"l\n"_s.repeated(kMaxContentLines - 1) + u"l…"_s);
    QTest::newRow("long version cut")
        << (R"({"version":")"_ba + QByteArray(100, '9') + R"(","content":"c","notice":""})"_ba)
        << true << newVersionMessage(QString(kMaxVersionChars, u'9') + u"…"_s, u"c"_s);
    QTest::newRow("long notice cut") << (R"({"version":"1.0.13","content":"","notice":")"_ba +
                                         QByteArray(10000, 'n') + R"("})"_ba)
                                     << true << QString(kMaxNoticeChars, u'n') + u"…"_s;
    // The literal is split before "abc" because a hex escape swallows all hex digits after it, and
    // a, b and c are hex digits.
    QTest::newRow("notice with a right-to-left override")
        << "{\"version\":\"1.0.13\",\"content\":\"\",\"notice\":\"\xe2\x80\xae"
           "abc\"}"_ba
        << true << u"abc"_s;
    QTest::newRow("extra keys ignored")
        << R"({"version":"1.0.13","content":"","notice":"hi","url":5})"_ba << true << u"hi"_s;
    // All three keys are required, even though a differing version would leave the notice unused.
    QTest::newRow("missing notice, other version")
        << R"({"version":"1.0.14","content":"c"})"_ba << false << QString();
    QTest::newRow("missing version") << R"({"content":"c","notice":"n"})"_ba << false << QString();
    // Values of another type are refused, not converted to text; the null notice below is likewise
    // not taken as an empty one.
    QTest::newRow("number as version")
        << R"({"version":1.0,"content":"c","notice":"n"})"_ba << false << QString();
    QTest::newRow("null notice") << R"({"version":"1.0.13","content":"c","notice":null})"_ba
                                 << false << QString();
    QTest::newRow("array, not an object")
        << R"([{"version":"1.0.14","content":"c","notice":""}])"_ba << false << QString();
    QTest::newRow("string, not an object") << R"("1.0.14")"_ba << false << QString();
    // The JSON around the two bytes is well formed, so the encoding alone must cause the refusal.
    QTest::newRow("invalid UTF-8")
        << "{\"version\":\"1.0.13\",\"content\":\"\",\"notice\":\"\xff\xfe\"}"_ba << false
        << QString();
    QTest::newRow("truncated JSON") << R"({"version":"1.0.14","content":)"_ba << false << QString();
    QTest::newRow("empty body") << QByteArray() << false << QString();
}

void TstReleaseInfo::announcement()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(QString, announced);

    QString error;
    const auto release = ReleaseInfo::fromBody(body, &error);
    QCOMPARE(release.has_value(), parses);
    if (!release) {
        // The string starts out empty, so any text in it was put there by this fromBody call.
        QVERIFY2(!error.isEmpty(), "a refused answer says why");
        return;
    }
    const auto text = announcementFor(*release, kDownload);
    // Tests for null, not empty, because a null string is the table's mark for "no announcement".
    QCOMPARE(text.has_value(), !announced.isNull());
    if (text)
        QCOMPARE(*text, announced);
}

void TstReleaseInfo::textForm()
{
    // The parts are joined by " : ", and an empty last part keeps its separator, so the text ends
    // in a blank.
    const ReleaseInfo release{u"1.0.14"_s, u"a\nb"_s, u""_s};
    QCOMPARE(release.toString(), u"1.0.14 : a\nb : "_s);
}

void TstReleaseInfo::addresses()
{
    // The settings hold bare host names; scheme and path are added by fromSettings. The
    // tanviraHost value appears in both the download and the site address, and only the kolvera
    // address uses http.
    AppSettings settings;
    settings.updateHost = u"update.tanvira.example"_s;
    settings.tanviraHost = u"www.tanvira.example"_s;
    settings.kolveraHost = u"www.kolvera.example"_s;
    const WebAddresses addresses = WebAddresses::fromSettings(settings);
    QCOMPARE(addresses.update.toString(), u"https://update.tanvira.example/sanskrit.json"_s);
    QCOMPARE(addresses.download.toString(), kDownload);
    QCOMPARE(addresses.tanvira.toString(), u"https://www.tanvira.example/"_s);
    QCOMPARE(addresses.kolvera.toString(), u"http://www.kolvera.example/"_s);
}

QTEST_GUILESS_MAIN(TstReleaseInfo)
#include "tst_release_info.moc"
