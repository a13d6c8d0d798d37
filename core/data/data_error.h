// The error a failed data operation (copy, open, statement, row check,
// decryption) raises; a QFuture carries it to the caller instead of a result.
#pragma once

#include <QException>
#include <QString>

class DataError : public QException
{
public:
    explicit DataError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    void raise() const override { throw *this; }
    DataError *clone() const override { return new DataError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};
