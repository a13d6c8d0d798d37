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

    static QByteArray settings(const QByteArray &key, const QByteArray &iv)
    {
        return "[cipher]\nfieldKey = \"" + key + "\"\nfieldIv = \"" + iv +
               "\"\n[network]\nupdateHost = update.example\n[links]\ntanviraHost = "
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

    void rejectsMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("short key")
            << settings("Secret15charsXX", "Wembril Oska 9Lf") << u"fieldKey"_s;
        QTest::newRow("long iv") << settings("Qx Rilvendo Tupa", "Secret17charsXXXX")
                                 << u"fieldIv"_s;
        QTest::newRow("non-ASCII key")
            << settings("Secret15charsXā", "Wembril Oska 9Lf") << u"fieldKey"_s;
        QTest::newRow("missing cipher section")
            << QByteArray("[network]\nupdateHost = u.example\n") << u"fieldKey"_s;
        QTest::newRow("host with a path") << settings("Qx Rilvendo Tupa", "Wembril Oska 9Lf")
                                                 .replace("update.example", "evil.example/x")
                                          << u"updateHost"_s;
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
