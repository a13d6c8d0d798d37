// Reading and validating the settings file; secrets never appear in errors.
#include "data/app_settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAppSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QByteArray &content)
    {
        static int n = 0;
        const QString path = dir.filePath(u"settings-%1.ini"_s.arg(++n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings fixture");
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
        const auto s = AppSettings::load(QStringLiteral(SUVARKIN_CONFIG_FILE), &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->fieldKey, u"Qx Rilvendo Tupa"_s);
        QCOMPARE(s->fieldIv, u"Wembril Oska 9Lf"_s);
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
        QCOMPARE(key.size(), 16);
        const QString path = write(settings(key.toUtf8(), "Wembril Oska 9Lf", quoted));
        QString error;
        const auto s = AppSettings::load(path, &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->fieldKey, key);
        QCOMPARE(s->fieldIv, u"Wembril Oska 9Lf"_s);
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
        QTest::newRow("non-ASCII key") << settings("Secret15charsXā", "Wembril Oska 9Lf")
                                       << u"cipher/fieldKey: character 15 is not printable ASCII"_s;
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
        QVERIFY2(!error.contains(u"Secret"_s), "the error must not show the secret");
    }

    void missingFile()
    {
        QString error;
        QVERIFY(!AppSettings::load(dir.filePath(u"absent.ini"_s), &error));
        QVERIFY(error.contains(u"not found"_s));
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
