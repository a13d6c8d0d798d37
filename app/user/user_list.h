// The "历史", "收藏" and "我的分析" screens' controller: one list of the
// student's searches, favourites or saved analyses, newest first, with a
// search field, delete one, clear all, rename (analyses), and the export
// and import of the student's work. The three screens differ only in
// `kind`, which decides what a row shows and what its actions change.
#pragma once

#include "user/favourites.h"
#include "user/history.h"
#include "user/saved_analyses.h"
#include "user/user_export.h"

#include <QAbstractListModel>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows of one list: what each shows, as plain text.
class UserListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by UserList")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    struct Row
    {
        qint64 id = 0;
        QString title;
        QString subtitle;
        QString detail;
        QString when;
        QVariantMap entry; // what activating the row needs
    };
    enum Role { RowIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, DetailRole, WhenRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};

class UserList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Which list: UserList.History, UserList.Favourites or UserList.Analyses.
    Q_PROPERTY(UserList::Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY textsChanged)
    Q_PROPERTY(QString clearQuestion READ clearQuestion NOTIFY textsChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(UserListModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The last deleted rows can be had back; what the last deletion was.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoChanged)

public:
    enum class Kind { History, Favourites, Analyses };
    Q_ENUM(Kind)
    // What an export writes: everything as importable JSON, or the
    // favourites as tab-separated flash cards.
    enum class ExportFormat { Json, FlashCards };
    Q_ENUM(ExportFormat)

    explicit UserList(QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString title() const;
    QString emptyText() const;
    QString clearQuestion() const;
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    UserListModel *model() { return &m_model; }
    bool loading() const { return m_loading; }
    bool canUndo() const { return !m_undo.isEmpty(); }
    QString undoText() const { return m_undo.isEmpty() ? QString() : m_undo.constLast().label; }

    // Reads the list again (the screen opened, the store changed).
    Q_INVOKABLE void reload();
    // What activating row `row` needs: history {text, iast, dict},
    // favourites {dict, name}, analyses {id}.
    Q_INVOKABLE QVariantMap entryAt(int row) const;
    // Deletes row `row`; undo() brings it back as it was.
    Q_INVOKABLE void removeAt(int row);
    // Puts back the row of the last deletion.
    Q_INVOKABLE void undo();
    // Every entry of this list; the screen asks first.
    Q_INVOKABLE void clearAll();
    // Analyses only: a blank title gives back the sentence.
    Q_INVOKABLE void renameAt(int row, const QString &title);

    // Writes the student's work to `file` in `format`. Emits finished().
    Q_INVOKABLE void exportTo(const QUrl &file, UserList::ExportFormat format);
    // Merges a JSON export; a malformed file changes nothing. Emits finished().
    Q_INVOKABLE void importFrom(const QUrl &file);

    // The rows of each kind, as the list shows them (tests read them too).
    static QList<UserListModel::Row> historyRows(const HistoryList &list);
    static QList<UserListModel::Row> favouriteRows(const FavouriteList &list);
    static QList<UserListModel::Row> analysisRows(const QList<AnalysisSummary> &list);

Q_SIGNALS:
    void kindChanged();
    // The kind, the filter or the reader's language changed the texts.
    void textsChanged();
    void filterChanged();
    void loadingChanged();
    void undoChanged();
    // An export or import ended: `ok` false with the reason to show.
    void finished(bool ok, const QString &message);

private:
    void setLoading(bool loading);
    void changed(); // tells every screen that this kind changed

    struct UndoStep
    {
        UserExport::Contents removed; // merged back by undo()
        QString label;
    };

    Kind m_kind = Kind::History;
    QList<UndoStep> m_undo;
    QString m_filter;
    UserListModel m_model;
    bool m_loading = false;
    quint64 m_generation = 0;
};
