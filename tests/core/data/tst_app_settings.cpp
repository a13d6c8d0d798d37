// Reading and validating the settings file; secrets never appear in errors.
#include "data/app_settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Writes settings files into a temporary directory, loads them through AppSettings::load and
// checks either the values read or the text of the error. A shared builder makes a complete valid
// file, and many failure rows alter one part of it, so that a refusal points to that part. Qt Test
// calls a function ending in _data first and then its partner once per row, which fetches the
// columns by name. The directory is a member, so files written while rows are built still exist
// when those rows run.
class TestAppSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The static counter goes up before use, giving settings-1.ini, settings-2.ini and so on, so a
    // file written for one row is not overwritten by a later call.
    QString write(const QByteArray &content)
    {
        static int n = 0;
        const QString path = dir.filePath(u"settings-%1.ini"_s.arg(++n));
        QFile f(path);
        // QVERIFY leaves its function with a plain return, which a function returning QString
        // cannot compile, so a failed open ends the whole run instead.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings fixture");
        // The content may still be buffered here; the destructor of f flushes and closes the file
        // before the caller can load it.
        f.write(content);
        return path;
    }

    // A whole settings file; `quote` puts the key and IV in double quotes.
    static QByteArray settings(const QByteArray &key, const QByteArray &iv, bool quote = true)
    {
        const QByteArray q = quote ? "\"" : "";
        return "[cipher]\nfieldKey = " + q + key + q + "\nfieldIv = " + q + iv + q +
               "\n[network]\nupdateHost = update.example\n[links]\ntanviraHost = "
               "t.example\nkolveraHost = k.example\n";
    }

private Q_SLOTS:
    void readsTheDefaults()
    {
        QString error;
        // The _s suffix needs a literal written out in place, so the path macro goes through
        // QStringLiteral.
        const auto s = AppSettings::load(QStringLiteral(SUVARKIN_CONFIG_FILE), &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->fieldKey, u"Qx Rilvendo Tupa"_s);
        QCOMPARE(s->fieldIv, u"Wembril Oska 9Lf"_s);
        // The key and IV are pinned to exact values above, while the host may change in the
        // settings file without breaking this test.
        QVERIFY(!s->updateHost.isEmpty());
    }

    // Every character a key or IV may hold is read as written: QSettings
    // would make a list at ",", end the value at ";" and give "@" and "\\"
    // meanings of their own.
    void readsValuesAsWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("comma, unquoted") << u"ab,cdefghijklmno"_s << false;
        QTest::newRow("commas, quoted") << u"a,b,cdefghijklmn"_s << true;
        QTest::newRow("semicolon") << u"abcdefgh;jklmnop"_s << false;
        QTest::newRow("at sign first") << u"@Invalid()abcdef"_s << false;
        QTest::newRow("backslashes") << u"a\\nb\\x41\\cdefghi"_s << false;
        QTest::newRow("quotes inside quotes") << u"ab\"cd\"efghijklmn"_s << true;
        QTest::newRow("spaces at the ends") << u" abcdefghijklmn "_s << true;
        QTest::newRow("hash and equals") << u"#abc=defghijklmn"_s << false;
    }
    void readsValuesAsWritten()
    {
        QFETCH(QString, key);
        QFETCH(bool, quoted);
        // Guards the table itself: a row of another length would be refused for its length and say
        // nothing about its special characters.
        QCOMPARE(key.size(), 16);
        const QString path = write(settings(key.toUtf8(), "Wembril Oska 9Lf", quoted));
        QString error;
        const auto s = AppSettings::load(path, &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->fieldKey, key);
        QCOMPARE(s->fieldIv, u"Wembril Oska 9Lf"_s);
        // The host stands after the key and IV in the file, so this also shows that a special
        // character in the key did not upset the lines below it.
        QCOMPARE(s->updateHost, u"update.example"_s);
    }

    void rejectsMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("short key")
            << settings("Secret15charsXX", "Wembril Oska 9Lf")
            << u"cipher/fieldKey has 15 characters; it must have exactly 16"_s;
        QTest::newRow("long iv") << settings("Qx Rilvendo Tupa", "Secret17charsXXXX")
                                 << u"cipher/fieldIv has 17 characters"_s;
        // The last letter takes two bytes in UTF-8, so the value is 16 bytes but 15 characters.
        // The expected text counts characters, and names the bad character rather than the wrong
        // length.
        QTest::newRow("non-ASCII key") << settings("Secret15charsXā", "Wembril Oska 9Lf")
                                       << u"cipher/fieldKey: character 15 is not printable ASCII"_s;
        // The length is right at 16, leaving the tab after the six letters of the first word,
        // character 7, as the only fault.
        QTest::newRow("tab in the IV") << settings("Qx Rilvendo Tupa", "Secret\t9charsXXX")
                                       << u"cipher/fieldIv: character 7"_s;
        QTest::newRow("missing cipher section")
            << QByteArray("[network]\nupdateHost = u.example\n") << u"cipher/fieldKey is missing"_s;
        QTest::newRow("host with a path") << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf")
                                                 .replace("update.example", "evil.example/x")
                                          << u"network/updateHost must be a host name alone"_s;
        QTest::newRow("line that is no setting")
            << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf").replace("[network]", "Secret")
            << u"line 4 is neither"_s;
        QTest::newRow("key set twice") << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf") +
                                              "[cipher]\nfieldKey = Secret16charsXXX\n"
                                       << u"cipher/fieldKey is set twice (lines 2 and 10)"_s;
        QTest::newRow("not UTF-8") << QByteArray("[cipher]\nfieldKey = Secret\xff") << u"UTF-8"_s;
        const auto withHost = [](const QByteArray &host) {
            return settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf")
                .replace("update.example", host);
        };
        // The one host row that spells out the full message; "localhost" has 9 characters, so the
        // colon is character 10.
        QTest::newRow("host with a port")
            << withHost("localhost:99999")
            << u"network/updateHost must be a host name alone, such as www.example.org, or an IP "
               u"address (no scheme, port, path or spaces): character 10 is a \":\""_s;
        QTest::newRow("quoted host with text after it")
            << withHost("\"update.example\" mirror") << u"character 1 ('\"') cannot stand"_s;
        QTest::newRow("control character in the host")
            << withHost("upd\x01ate.example") << u"character 4 is a control character"_s;
        // The three escaped bytes are one character, U+202E, hence position 4. The literal is
        // split because a hex escape takes in all hex digits that follow, and the "a" of "ate" is
        // one.
        QTest::newRow("bidi control in the host")
            << withHost("upd\xe2\x80\xae" "ate.example") << u"character 4 is a control character"_s;
        QTest::newRow("empty label") << withHost("update..example") << u"empty part"_s;
        QTest::newRow("hyphen at a label's end") << withHost("update-.example") << u"hyphen"_s;
        QTest::newRow("underscore") << withHost("up_date.example") << u"\"_\" cannot stand"_s;
        // Digits and dots are also legal in host names, so this row checks that an address-like
        // value with a number over 255 is not accepted as a name.
        QTest::newRow("not an IPv4 address") << withHost("10.0.0.999") << u"IPv4"_s;
        QTest::newRow("kolvera host with a scheme")
            << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf")
                   .replace("k.example", "http://k.example")
            << u"links/kolveraHost must be a host name alone"_s;
        QTest::newRow("section in another case")
            << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf").replace("[cipher]", "[Cipher]")
            << u"the section is written [Cipher]; names are case-sensitive: write [cipher]"_s;
        QTest::newRow("setting in another case")
            << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf").replace("fieldIv", "FieldIV")
            << u"cipher/fieldIv is written FieldIV; names are case-sensitive: write fieldIv"_s;
    }
    void rejectsMalformedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        const QString path = write(content);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY2(error.contains(mentions), qPrintable(error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // "Secret" is the marker planted in the bad keys, IVs and stray line. A new row with a
        // sensitive value needs it too, or this check passes without testing anything.
        QVERIFY2(!error.contains(u"Secret"_s), "the error must not show the secret");
    }

    void acceptsHostsAndAddresses_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::newRow("name") << QByteArray("update.tanvira.example");
        QTest::newRow("one label") << QByteArray("localhost");
        QTest::newRow("hyphen and digits") << QByteArray("cdn-2.example.org");
        QTest::newRow("IPv4") << QByteArray("192.0.2.7");
        QTest::newRow("IPv6 in brackets") << QByteArray("[2001:db8::1]");
        QTest::newRow("international") << QByteArray("梵语.example");
    }
    void acceptsHostsAndAddresses()
    {
        QFETCH(QByteArray, host);
        const QString path =
            write(settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf").replace("update.example", host));
        QString error;
        const auto s = AppSettings::load(path, &error);
        QVERIFY2(s, qPrintable(error));
        // The host is kept as written: the brackets stay around an IPv6 address, and an
        // international name stays in Unicode.
        QCOMPARE(s->updateHost, QString::fromUtf8(host));
    }

    // A settings file is small and a file: a device or a huge file is
    // refused at once, without reading it.
    void refusesWhatIsNoSettingsFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("endless device") << u"/dev/zero"_s << u"not a regular file"_s;
        QTest::newRow("folder") << dir.path() << u"not a regular file"_s;
        QByteArray big = settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf");
        // The padding alone is exactly 1 MiB, so the settings text before it takes the file over
        // that size.
        big += QByteArray(1024 * 1024, ';');
        QTest::newRow("over 1 MiB") << write(big) << u"more than a settings file can be"_s;
    }
    void refusesWhatIsNoSettingsFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, mentions);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY2(error.contains(mentions), qPrintable(error));
        // Stricter than the check for malformed files: the message must open with the path, not
        // just contain it.
        QVERIFY2(error.startsWith(u"settings file "_s + path), qPrintable(error));
    }

    void missingFile()
    {
        QString error;
        // The helper only creates names of the form settings-N.ini, so this one cannot exist in
        // the directory.
        QVERIFY(!AppSettings::load(dir.filePath(u"absent.ini"_s), &error));
        QVERIFY(error.contains(u"not found"_s));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because a Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
