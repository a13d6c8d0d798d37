/*
 * Answers the questions a file dialog raises, without keeping state: whether the platform has its
 * own dialog, which folder and name to suggest, and what path a typed name means. resolve()
 * reports bad input as a map holding just "error", so callers test for that key before using
 * "path", "url" or "name".
 */
#include "app/files/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>

using namespace Qt::StringLiterals;

bool FileDialogs::nativeAvailable()
{
    // With no platform theme the answer is false.
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    return theme && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

QUrl FileDialogs::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unset or not exist on disk; the home folder then takes its
    // place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QString FileDialogs::defaultName(const QString &kind, QDate day)
{
    const QString date = (day.isValid() ? day : QDate::currentDate()).toString(Qt::ISODate);
    if (kind == u"analysis")
        return tr("分析-%1.txt").arg(date);
    if (kind == u"conversion")
        return tr("转写-%1.txt").arg(date);
    if (kind == u"export")
        return tr("suvarkin-导出-%1.json").arg(date);
    if (kind == u"flashcards")
        return tr("闪卡-%1.tsv").arg(date);
    // An unknown kind gets no suggestion.
    return {};
}

QVariantMap FileDialogs::resolve(const QUrl &folder, const QString &name, const QString &suffix,
                                 bool saving)
{
    const QString typed = name.trimmed();
    // Tested before cleanPath(), which would strip the separator and turn the folder "notes/" into
    // a file called "notes".
    if (typed.endsWith(u'/') || typed.endsWith(QDir::separator()))
        return {{u"error"_s, tr("请输入文件名")}};
    if (typed.isEmpty())
        return {{u"error"_s, saving ? tr("请输入文件名") : tr("请选择一个文件")}};
    QString path = typed;
    if (QUrl url(typed); url.isLocalFile())
        path = url.toLocalFile();
    // An absolute path ignores the folder. Saving "../a" from /home/u with suffix "txt" gives
    // /home/a, then /home/a.txt.
    if (QDir::isRelativePath(path)) {
        if (!folder.isLocalFile())
            return {{u"error"_s, tr("只能选择本机上的文件")}};
        path = QDir(folder.toLocalFile()).filePath(path);
    }
    path = QDir::cleanPath(path);
    const QFileInfo info(path);
    // Added for saving alone: when opening, the name has to match an existing file.
    if (saving && info.suffix().isEmpty() && !suffix.isEmpty())
        path += u'.' + suffix;
    return {{u"path"_s, QDir::toNativeSeparators(path)},
            {u"url"_s, QUrl::fromLocalFile(path)},
            {u"name"_s, QFileInfo(path).fileName()}};
}

QString FileDialogs::builtInDialogProblem(QQmlEngine *engine)
{
    // The files QtQuick.Dialogs creates its dialogs from (the engine's file
    // selector picks the style's own, as it does for the dialogs); loading
    // the module first brings its resources.
    QQmlComponent loader(engine);
    loader.setData("import QtQuick.Dialogs.quickimpl\nimport QtQml\nQtObject {}", QUrl());
    if (loader.isError())
        return loader.errorString();
    const QString base = u"qrc:/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/"_s;
    QStringList problems;
    for (const QString &dialog :
         {u"FileDialog.qml"_s, u"FolderDialog.qml"_s, u"MessageDialog.qml"_s}) {
        QQmlComponent component(engine, QUrl(base + dialog));
        if (component.isError())
            problems << component.errorString().trimmed();
    }
    // All three dialogs are tried, so one call reports each failure; an empty text means none was
    // found.
    return problems.join(u'\n');
}
