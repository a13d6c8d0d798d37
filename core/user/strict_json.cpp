#include "user/strict_json.h"

#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace StrictJson {

namespace {

class Reader
{
public:
    explicit Reader(const QByteArray &json) : m_json(json) {}

    std::variant<QHash<QString, Span>, Error> run()
    {
        skipSpace();
        if (peek() != '{')
            return Error{m_line, u"不是 Suvarkin 导出的文件（没有 JSON 对象）"_s};
        QHash<QString, Span> members;
        if (!object(1, &members))
            return *m_error;
        skipSpace();
        if (m_pos != m_json.size())
            return fail(u"对象后面还有内容"_s);
        return members;
    }

private:
    Error fail(const QString &reason)
    {
        if (!m_error)
            m_error = Error{m_line, u"不是有效的 JSON：%1"_s.arg(reason)};
        return *m_error;
    }
    bool failed(const QString &reason)
    {
        fail(reason);
        return false;
    }

    char peek() const { return m_pos < m_json.size() ? m_json.at(m_pos) : '\0'; }
    bool atEnd() const { return m_pos >= m_json.size(); }

    void skipSpace()
    {
        while (!atEnd()) {
            const char c = m_json.at(m_pos);
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    bool expect(char c)
    {
        skipSpace();
        if (peek() != c)
            return failed(atEnd() ? u"文件意外结束"_s : u"此处应为 '%1'"_s.arg(QLatin1Char(c)));
        ++m_pos;
        return true;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A string at m_pos (on its opening quote); its text in `out` when asked
    // for (keys), UTF-8 bytes and escapes resolved.
    bool string(QString *out)
    {
        ++m_pos; // the opening quote
        QByteArray raw;
        QString text;
        while (true) {
            if (atEnd())
                return failed(u"字符串没有结束"_s);
            const unsigned char c = static_cast<unsigned char>(m_json.at(m_pos));
            if (c == '"') {
                ++m_pos;
                break;
            }
            if (c < 0x20)
                return failed(u"字符串里有未转义的控制字符 U+%1"_s.arg(
                    QString::number(c, 16).toUpper().rightJustified(4, u'0')));
            if (c != '\\') {
                if (out)
                    raw += char(c);
                ++m_pos;
                continue;
            }
            ++m_pos;
            const char e = peek();
            ++m_pos;
            char16_t unit = 0;
            switch (e) {
            case '"':
                unit = u'"';
                break;
            case '\\':
                unit = u'\\';
                break;
            case '/':
                unit = u'/';
                break;
            case 'b':
                unit = u'\b';
                break;
            case 'f':
                unit = u'\f';
                break;
            case 'n':
                unit = u'\n';
                break;
            case 'r':
                unit = u'\r';
                break;
            case 't':
                unit = u'\t';
                break;
            case 'u': {
                int value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(peek());
                    if (h < 0)
                        return failed(u"\\u 后面应为四位十六进制数"_s);
                    value = value * 16 + h;
                    ++m_pos;
                }
                unit = char16_t(value);
                break;
            }
            default:
                return failed(u"无效的转义序列"_s);
            }
            if (out) {
                text += QString::fromUtf8(raw) + QChar(unit);
                raw.clear();
            }
        }
        if (out)
            *out = text + QString::fromUtf8(raw);
        return true;
    }

    bool number()
    {
        const auto digits = [this] {
            const qsizetype start = m_pos;
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
            return m_pos > start;
        };
        if (peek() == '-')
            ++m_pos;
        if (peek() == '0')
            ++m_pos;
        else if (!digits())
            return failed(u"无效的数字"_s);
        if (peek() == '.') {
            ++m_pos;
            if (!digits())
                return failed(u"无效的数字"_s);
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-')
                ++m_pos;
            if (!digits())
                return failed(u"无效的数字"_s);
        }
        return true;
    }

    bool literal(QByteArrayView word)
    {
        if (QByteArrayView(m_json).sliced(m_pos).startsWith(word)) {
            m_pos += word.size();
            return true;
        }
        return failed(u"无效的值"_s);
    }

    // A value at m_pos (spaces skipped); its span in `span`, with the
    // elements' spans when `elements` and it is an array.
    bool value(int depth, Span *span, bool elements)
    {
        skipSpace();
        if (span) {
            span->begin = m_pos;
            span->line = m_line;
        }
        bool ok = false;
        switch (peek()) {
        case '{':
            ok = object(depth + 1, nullptr);
            break;
        case '[':
            if (span)
                span->isArray = true;
            ok = array(depth + 1, elements ? &span->elements : nullptr);
            break;
        case '"':
            ok = string(nullptr);
            break;
        case 't':
            ok = literal("true");
            break;
        case 'f':
            ok = literal("false");
            break;
        case 'n':
            ok = literal("null");
            break;
        case '\0':
            return failed(u"文件意外结束"_s);
        default:
            ok = (peek() == '-' || (peek() >= '0' && peek() <= '9')) ? number()
                                                                     : failed(u"无效的值"_s);
        }
        if (span)
            span->end = m_pos;
        return ok;
    }

    bool object(int depth, QHash<QString, Span> *members)
    {
        if (depth > kMaxDepth)
            return failed(u"嵌套超过 %1 层"_s.arg(kMaxDepth));
        ++m_pos; // {
        QSet<QString> keys;
        skipSpace();
        if (peek() == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipSpace();
            if (peek() != '"')
                return failed(atEnd() ? u"文件意外结束"_s : u"此处应为键名"_s);
            const int keyLine = m_line;
            QString key;
            if (!string(&key))
                return false;
            if (keys.contains(key)) {
                m_line = keyLine;
                return failed(u"键 \"%1\" 出现了两次"_s.arg(key));
            }
            keys.insert(key);
            if (!expect(':'))
                return false;
            Span span;
            if (!value(depth, members ? &span : nullptr, members != nullptr))
                return false;
            if (members)
                members->insert(key, span);
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            return expect('}');
        }
    }

    bool array(int depth, QList<Span> *elements)
    {
        if (depth > kMaxDepth)
            return failed(u"嵌套超过 %1 层"_s.arg(kMaxDepth));
        ++m_pos; // [
        skipSpace();
        if (peek() == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            Span span;
            if (!value(depth, elements ? &span : nullptr, false))
                return false;
            if (elements)
                elements->append(span);
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            return expect(']');
        }
    }

    const QByteArray &m_json;
    qsizetype m_pos = 0;
    int m_line = 1;
    std::optional<Error> m_error;
};

} // namespace

std::variant<QHash<QString, Span>, Error> topLevel(const QByteArray &json)
{
    return Reader(json).run();
}

} // namespace StrictJson
