/*
 * Turns one Qt Linguist catalogue into another whose translations are computed from the source
 * texts. The input is first parsed whole into contexts and their messages; only if that succeeds
 * and the converter is available is the output written from that list, in the same order. Parse
 * failures travel in the stream reader's error state, not in return values, so the reader must be
 * checked before the list is used.
 */
#include "traditional_catalogue.h"

#include "text/chinese_script.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

struct Message
{
    QString source;
    QString comment;      // the disambiguation
    QString extraComment; // the note for translators
    bool numerus = false;
};

struct Context
{
    QString name;
    QList<Message> messages;
};

// Expects the reader on the message's start tag and leaves it on the matching end tag, so the
// caller's loop goes on with the next sibling. Elements not kept, such as an existing translation,
// are skipped whole; a child element inside a kept text raises a reader error.
Message readMessage(QXmlStreamReader &xml)
{
    Message m;
    m.numerus = xml.attributes().value(u"numerus"_s) == u"yes";
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source")
            m.source = xml.readElementText();
        else if (xml.name() == u"comment")
            m.comment = xml.readElementText();
        else if (xml.name() == u"extracomment")
            m.extraComment = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return m;
}

// On malformed XML the loops simply end and what was gathered so far is returned, so the list may
// be partial when the reader has an error.
QList<Context> readContexts(QXmlStreamReader &xml)
{
    QList<Context> contexts;
    // Raising the error on the reader makes a well-formed file with another root fail the same way
    // as broken XML.
    if (!xml.readNextStartElement() || xml.name() != u"TS") {
        xml.raiseError(u"not a Qt Linguist catalogue"_s);
        return contexts;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != u"context") {
            xml.skipCurrentElement();
            continue;
        }
        Context context;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"name")
                context.name = xml.readElementText();
            else if (xml.name() == u"message")
                context.messages.append(readMessage(xml));
            else
                xml.skipCurrentElement();
        }
        contexts.append(context);
    }
    return contexts;
}

void writeMessage(QXmlStreamWriter &out, const Message &m)
{
    out.writeStartElement(u"message"_s);
    if (m.numerus)
        out.writeAttribute(u"numerus"_s, u"yes"_s);
    out.writeTextElement(u"source"_s, m.source);
    // An empty comment is left out, so absent and empty ones come out alike.
    if (!m.comment.isEmpty())
        out.writeTextElement(u"comment"_s, m.comment);
    if (!m.extraComment.isEmpty())
        out.writeTextElement(u"extracomment"_s, m.extraComment);
    const QString translated =
        ChineseScript::toTraditional(m.source, ChineseScript::Style::Interface);
    out.writeStartElement(u"translation"_s);
    if (m.numerus)
        out.writeTextElement(u"numerusform"_s, translated); // Chinese has one form
    else
        out.writeCharacters(translated);
    out.writeEndElement();
    out.writeEndElement();
}

} // namespace

namespace TraditionalCatalogue {

std::optional<QByteArray> translate(const QByteArray &sourceTs, QString *error)
{
    QXmlStreamReader xml(sourceTs);
    const QList<Context> contexts = readContexts(xml);
    if (xml.hasError()) {
        if (error)
            *error = u"line %1: %2"_s.arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    // Tested before any output is built, so missing conversion data gives an error instead of a
    // catalogue.
    if (!ChineseScript::available()) {
        if (error)
            *error = u"OpenCC's data (s2twp.json) cannot be read"_s;
        return std::nullopt;
    }
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeDTD(u"<!DOCTYPE TS>"_s);
    out.writeStartElement(u"TS"_s);
    out.writeAttribute(u"version"_s, u"2.1"_s);
    out.writeAttribute(u"language"_s, u"zh_TW"_s);
    out.writeAttribute(u"sourcelanguage"_s, u"zh_CN"_s);
    for (const Context &context : contexts) {
        out.writeStartElement(u"context"_s);
        out.writeTextElement(u"name"_s, context.name);
        for (const Message &m : context.messages)
            writeMessage(out, m);
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

} // namespace TraditionalCatalogue
