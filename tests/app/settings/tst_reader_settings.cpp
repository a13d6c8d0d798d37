// The reader's language, theme and text size: chosen from the stored
// settings or the system, applied to the catalogue and the data's Chinese.
#include "app/settings/reader_settings.h"
#include "app/shell/toaster.h"
#include "app/user/user_hub.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Language = ReaderSettings::Language;
using Theme = ReaderSettings::Theme;
// Drives the one ReaderSettings instance the way an app start does: start() fills the store in
// UserHub, sets the system's locale and darkness, then loads. The cases read back the script,
// theme and text size, and also the effects outside the object: translations from QCoreApplication
// and the wording of a toast. Later cases change values through the setters and count the signals.
// As the instance and the installed translations outlast a case, cleanup() loads an empty store
// with an English, light system.
Q_DECLARE_METATYPE(ReaderSettings::Theme)

class TstReaderSettings : public QObject
{
    Q_OBJECT

    static ReaderSettings *reader() { return ReaderSettings::instance(); }

    // Applies stored values as a start with this store would.
    static void start(const QHash<QString, QString> &stored,
                      const QLocale &system = QLocale(u"en_US"_s), bool systemDark = false)
    {
        // The store and the system's values have to be in place before load(), which chooses from
        // both.
        UserHub::instance()->setSettings(stored);
        reader()->setSystem(system, systemDark);
        reader()->load();
    }

    // The store holding `value` under `key`, or nothing for a null value.
    static QHash<QString, QString> storing(const QString &key, const QString &value)
    {
        // Only a null string means "not stored"; an empty but non-null one would be put into the
        // store under the key.
        if (value.isNull())
            return {};
        return {{key, value}};
    }

private Q_SLOTS:
    void cleanup() { start({}); }

    void readsTraditional_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("traditional");
        QTest::newRow("Taiwan") << u"zh_TW"_s << true;
        QTest::newRow("Hong Kong") << u"zh_HK"_s << true;
        QTest::newRow("Macau") << u"zh_MO"_s << true;
        // A script named in the locale outweighs the territory: Hant gives Traditional in the US,
        // and Hans gives Simplified in Hong Kong further down.
        QTest::newRow("Traditional script elsewhere") << u"zh_Hant_US"_s << true;
        QTest::newRow("mainland") << u"zh_CN"_s << false;
        QTest::newRow("Singapore") << u"zh_SG"_s << false;
        QTest::newRow("Simplified script in Hong Kong") << u"zh_Hans_HK"_s << false;
        // The territory counts only for Chinese: an English locale in Taiwan is not a Traditional
        // reader.
        QTest::newRow("not Chinese") << u"en_TW"_s << false;
    }
    void readsTraditional()
    {
        QFETCH(QString, locale);
        QFETCH(bool, traditional);
        QCOMPARE(ReaderSettings::readsTraditional(QLocale(locale)), traditional);
    }

    void storedChoices_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("traditional");
        QTest::newRow("nothing stored, Simplified system") << QString() << u"zh_CN"_s << false;
        QTest::newRow("nothing stored, Taiwan") << QString() << u"zh_TW"_s << true;
        QTest::newRow("as the system says") << u"system"_s << u"zh_HK"_s << true;
        QTest::newRow("Traditional chosen") << u"zh_TW"_s << u"en_US"_s << true;
        // An explicit choice wins over the system in both directions, as this row and the one
        // before it show.
        QTest::newRow("Simplified chosen in Taiwan") << u"zh_CN"_s << u"zh_TW"_s << false;
        // A value that is not recognised acts like an empty store, so the Taiwan system decides.
        QTest::newRow("unknown value: as the system says") << u"klingon"_s << u"zh_TW"_s << true;
    }
    void storedChoices()
    {
        QFETCH(QString, language);
        QFETCH(QString, system);
        QFETCH(bool, traditional);
        start(storing(u"language"_s, language), QLocale(system));
        QCOMPARE(reader()->traditional(), traditional);
        // The catalogue follows: the app's texts and the data's Chinese.
        QCOMPARE(QCoreApplication::translate("UserList", "历史"),
                 traditional ? u"歷史"_s : u"历史"_s);
        // Data text takes another path than the catalogue: shown() converts it on the fly, here 义务
        // to 義務, and leaves characters common to both scripts alone.
        QCOMPARE(reader()->shown(u"法，正法；义务"_s),
                 traditional ? u"法，正法；義務"_s : u"法，正法；义务"_s);
    }

    // The Traditional catalogue: Taiwan's phrasing for the app's words, the
    // hand-picked forms for grammar terms.
    void catalogue_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("traditional");
        // Converting character by character would give 粘貼; the expected 貼上 is a different word, so
        // this row proves that the catalogue's own phrasing is used.
        QTest::newRow("menu word") << QByteArray("TextSelectionMenu") << u"粘贴"_s << u"貼上"_s;
        QTest::newRow("grammar term kept")
            << QByteArray("AnalysisController") << u"格"_s << u"格"_s;
        QTest::newRow("grammar term") << QByteArray("AnalysisController") << u"语态"_s << u"語態"_s;
        QTest::newRow("message with arguments")
            << QByteArray("UserList") << u"%1 个单词"_s << u"%1 個單詞"_s;
        QTest::newRow("settings page") << QByteArray("SettingsPage") << u"深色"_s << u"深色"_s;
        QTest::newRow("drawer") << QByteArray("HomeDrawer") << u"语法分析"_s << u"語法分析"_s;
    }
    void catalogue()
    {
        QFETCH(QByteArray, context);
        QFETCH(QString, source);
        QFETCH(QString, traditional);
        start({{u"language"_s, u"zh_TW"_s}});
        // The context is part of the lookup key, so each row has to name the one its text is filed
        // under.
        QCOMPARE(QCoreApplication::translate(context.constData(), source.toUtf8().constData()),
                 traditional);
    }

    void languageChangesAtOnce()
    {
        // An English system with nothing stored starts out not Traditional, which makes the switch
        // below a real change with one signal.
        start({});
        QSignalSpy changed(reader(), &ReaderSettings::languageChanged);
        reader()->setLanguage(Language::Traditional);
        QCOMPARE(changed.size(), 1);
        QVERIFY(reader()->traditional());
        QCOMPARE(QCoreApplication::translate("HomeDrawer", "设置"), u"設定"_s);
        // A toast of the core's layers reads in the same script.
        Toaster::instance()->showToast(u"导入失败：第 3 行不是有效的 JSON"_s);
        QCOMPARE(Toaster::instance()->message(), u"導入失敗：第 3 行不是有效的 JSON"_s);
        // Going back shows that the Traditional texts are withdrawn again; together with the first
        // switch this makes two signals.
        reader()->setLanguage(Language::Simplified);
        QVERIFY(!reader()->traditional());
        QCOMPARE(QCoreApplication::translate("HomeDrawer", "设置"), u"设置"_s);
        QCOMPARE(changed.size(), 2);
    }

    void theme_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("systemDark");
        // A column of this type works because Theme is declared as a metatype at the top.
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<bool>("dark");
        // theme() reports the choice and dark() its effect: with nothing stored the choice stays
        // System, while dark() follows the system's flag.
        QTest::newRow("nothing stored, light system")
            << QString() << false << Theme::System << false;
        QTest::newRow("nothing stored, dark system") << QString() << true << Theme::System << true;
        QTest::newRow("dark chosen") << u"dark"_s << false << Theme::Dark << true;
        QTest::newRow("light chosen on a dark system")
            << u"light"_s << true << Theme::Light << false;
    }
    void theme()
    {
        QFETCH(QString, stored);
        QFETCH(bool, systemDark);
        QFETCH(Theme, theme);
        QFETCH(bool, dark);
        start(storing(u"theme"_s, stored), QLocale(u"en_US"_s), systemDark);
        QCOMPARE(reader()->theme(), theme);
        QCOMPARE(reader()->dark(), dark);
    }

    void textSize_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing stored") << QString() << 100;
        QTest::newRow("stored") << u"130"_s << 130;
        // Stored numbers are clamped to 80 to 200, so 400 becomes 200 and 10 becomes 80, whereas
        // text that is no number falls back to 100.
        QTest::newRow("too large") << u"400"_s << 200;
        QTest::newRow("too small") << u"10"_s << 80;
        QTest::newRow("not a number") << u"big"_s << 100;
    }
    void textSize()
    {
        QFETCH(QString, stored);
        QFETCH(int, percent);
        start(storing(u"text_percent"_s, stored));
        QCOMPARE(reader()->textPercent(), percent);
    }

    void textSizeSteps()
    {
        start({});
        QSignalSpy changed(reader(), &ReaderSettings::textPercentChanged);
        reader()->enlargeText();
        QCOMPARE(reader()->textPercent(), 110);
        // The scale is the percentage as a factor: 110 gives 1.1.
        QCOMPARE(reader()->textScale(), 1.1);
        // Nine steps of 10 lead from 110 to 200; the other eleven presses meet the upper limit and
        // must change nothing.
        for (int i = 0; i < 20; ++i)
            reader()->enlargeText();
        QCOMPARE(reader()->textPercent(), 200);
        // From 200 it takes twelve steps down to 80, so the last eight presses meet the lower
        // limit.
        for (int i = 0; i < 20; ++i)
            reader()->shrinkText();
        QCOMPARE(reader()->textPercent(), 80);
        reader()->resetTextSize();
        QCOMPARE(reader()->textPercent(), 100);
        // 100 → 110 → … → 200 → … → 80 → 100: one signal per real change.
        QCOMPARE(changed.size(), 10 + 12 + 1);
    }
};

QTEST_MAIN(TstReaderSettings)
#include "tst_reader_settings.moc"
