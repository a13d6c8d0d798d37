// Choosing a file: the name each kind of file starts with, what a typed
// name stands for, and the folder listing of the application's own dialog.
#include "app/files/file_dialogs.h"
#include "app/files/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// These tests call the naming rules and the folder listing directly, without opening a dialog.
class TstFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("analysis") << u"analysis"_s << u"分析-2026-03-09.txt"_s;
        QTest::newRow("conversion") << u"conversion"_s << u"转写-2026-03-09.txt"_s;
        QTest::newRow("export") << u"export"_s << u"suvarkin-导出-2026-03-09.json"_s;
        QTest::newRow("flash cards") << u"flashcards"_s << u"闪卡-2026-03-09.tsv"_s;
        // An unknown kind, such as the empty one, gets no proposed name.
        QTest::newRow("import") << u""_s << u""_s;
    }

    void defaultNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        // The date is passed in, so the expected names don't depend on the day of the run; 9 March
        // checks that month and day are padded to 03-09.
        QCOMPARE(FileDialogs::defaultName(kind, QDate(2026, 3, 9)), name);
    }

    void defaultFolderExists()
    {
        const QUrl folder = FileDialogs::defaultFolder();
        QVERIFY(folder.isLocalFile());
        QVERIFY(QDir(folder.toLocalFile()).exists());
    }

    // Each row is resolved against the folder /f with the default suffix json. The folder need not
    // exist, as only names are worked out.
    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("path"); // "" when refused
        QTest::addColumn<QString>("error");
        QTest::newRow("new name gets the suffix")
            << u"mine"_s << true << u"/f/mine.json"_s << u""_s;
        // A name that already has a suffix keeps it, even if it isn't the default one.
        QTest::newRow("own suffix kept") << u"mine.txt"_s << true << u"/f/mine.txt"_s << u""_s;
        // Spaces around the name are cut, the one inside stays.
        QTest::newRow("chinese") << u" 我的 分析 "_s << true << u"/f/我的 分析.json"_s << u""_s;
        QTest::newRow("opening adds nothing") << u"mine"_s << false << u"/f/mine"_s << u""_s;
        // An absolute path or a file URL replaces the dialog's folder, whereas a relative path is
        // taken from it.
        QTest::newRow("a path of its own") << u"/g/x.json"_s << true << u"/g/x.json"_s << u""_s;
        QTest::newRow("a sub-folder") << u"sub/x"_s << true << u"/f/sub/x.json"_s << u""_s;
        QTest::newRow("a file URL") << u"file:///g/y.json"_s << true << u"/g/y.json"_s << u""_s;
        QTest::newRow("empty save") << u"  "_s << true << u""_s << u"请输入文件名"_s;
        QTest::newRow("empty open") << u""_s << false << u""_s << u"请选择一个文件"_s;
        // A name ending in a slash names no file, so saving is refused with the same message as
        // for an empty name.
        QTest::newRow("a folder") << u"sub/"_s << true << u""_s << u"请输入文件名"_s;
    }

    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, saving);
        QFETCH(QString, path);
        QFETCH(QString, error);
        const QVariantMap choice =
            FileDialogs::resolve(QUrl::fromLocalFile(u"/f"_s), name, u"json"_s, saving);
        QCOMPARE(choice.value(u"error"_s).toString(), error);
        // The path is given with the platform's separators, while the URL below is built with
        // forward slashes.
        QCOMPARE(choice.value(u"path"_s).toString(), QDir::toNativeSeparators(path));
        if (!path.isEmpty()) {
            QCOMPARE(choice.value(u"url"_s).toUrl(), QUrl::fromLocalFile(path));
            QCOMPARE(choice.value(u"name"_s).toString(), path.section(u'/', -1));
        }
    }

    void remoteFolderIsRefused()
    {
        // Refused because of the folder alone; the name would be fine in a local one.
        const QVariantMap choice =
            FileDialogs::resolve(QUrl(u"https://example.org/"_s), u"x"_s, u"json"_s, true);
        QCOMPARE(choice.value(u"error"_s).toString(), u"只能选择本机上的文件"_s);
    }

    void listingShowsFoldersThenMatchingFiles()
    {
        QTemporaryDir dir;
        // The names test one rule each: a.JSON that the filter ignores case, notes.txt that it
        // excludes, .hidden.json that hidden files are left out, and 9 and 10 that numbers sort by
        // value.
        for (const char *name :
             {"b.json", "a.JSON", "notes.txt", ".hidden.json", "10.json", "9.json"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(u"Zeta"_s));
        QVERIFY(QDir(dir.path()).mkdir(u"alpha"_s));

        FolderListing listing;
        QSignalSpy changed(&listing, &FolderListing::listingChanged);
        listing.setNameFilters({u"*.json"_s});
        listing.setFolder(QUrl::fromLocalFile(dir.path()));
        // The folder is read in the background, so the rows may be checked only once loading has
        // ended.
        QTRY_VERIFY(!listing.loading());
        QStringList names;
        for (int row = 0; row < listing.rowCount(); ++row)
            names << listing.data(listing.index(row), FolderListing::NameRole).toString();
        // Folders come first although the filter doesn't match them. Case is ignored in sorting,
        // or Zeta would stand before alpha, and 9 comes before 10, which a plain text comparison
        // would reverse.
        QCOMPARE(names, (QStringList{u"alpha"_s, u"Zeta"_s, u"9.json"_s, u"10.json"_s, u"a.JSON"_s,
                                     u"b.json"_s}));
        QVERIFY(listing.containsFile(u"b.json"_s));
        // The file exists on disk, but the question is answered from the filtered listing.
        QVERIFY(!listing.containsFile(u"notes.txt"_s));
        QVERIFY(listing.containsFolder(u"alpha"_s));
        QVERIFY(!listing.containsFile(u"alpha"_s));
        QCOMPARE(listing.error(), QString());
        QCOMPARE(listing.parentFolder(), QUrl::fromLocalFile(QFileInfo(dir.path()).absolutePath()));

        listing.enter(u"alpha"_s);
        QCOMPARE(listing.folder(), QUrl::fromLocalFile(dir.filePath(u"alpha"_s)));
        QTRY_VERIFY(!listing.loading());
        // An empty folder gives no rows at all, not even one for the parent.
        QCOMPARE(listing.rowCount(), 0);

        // This folder was never created: loading must still end, with the reason in error().
        listing.setFolder(QUrl::fromLocalFile(dir.filePath(u"gone"_s)));
        QTRY_VERIFY(!listing.loading());
        QVERIFY(listing.error().startsWith(u"文件夹不存在"_s));
    }
};

QTEST_MAIN(TstFileDialogs)
#include "tst_file_dialogs.moc"
