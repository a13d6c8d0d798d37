// An imported entry's text made fit for the entry view: plain text escaped,
// the dictionary's own HTML cleared of whatever could run code or reach the
// network, XDXF turned into HTML. Entries are fragments written by anyone,
// so they are read with a tolerant scanner, never as whole documents.
#pragma once

#include "dictionaries/dictionary_source.h"

#include <QString>

namespace UserDictionaries {

// The HTML the entry view shows for `body`:
// - Plain: &, < and > escaped, each line break (CR LF, LF or CR) a <br>.
// - Html: tag and attribute names lower case, attribute values re-escaped
//   in double quotes; comments, doctypes and processing instructions
//   dropped; script, iframe, frame(set), object, applet, form, button,
//   select, textarea, noscript, noembed, noframes, template and title
//   dropped with their content; input, link, meta, base, embed, param and
//   keygen dropped; style elements kept unless their sheet reaches out
//   (url(, @import, expression(, javascript:, behavior, -moz-binding);
//   every on* attribute, every src (an img with a data: source excepted;
//   an img with any other is dropped), srcset, background, poster, action,
//   formaction, lowsrc, dynsrc, ping, data, codebase and srcdoc dropped;
//   href and xlink:href kept only for http:, https:, bword:// and plain
//   relative targets (a headword); style attributes that reach out
//   dropped. Stray "<" and ">" and a "&" that begins no character
//   reference are escaped.
// - Xdxf: <k> bold, <opt> in parentheses, <tr> in square brackets, <ex>,
//   <abr>, <abbr> and <gr> italic, <def> a block, <kref> a bword:// link,
//   <c c="colour"> coloured, <i> <b> <u> <sup> <sub> <blockquote> and <br>
//   kept, <rref> dropped with its content, every other element unwrapped;
//   line breaks become <br>, text is escaped.
QString entryDisplayHtml(const QString &body, BodyFormat format);

// The display HTML without its style sheets: what the meaning search's
// glosses are cut from (a sheet's rules are no meaning).
QString entryGlossHtml(const QString &body, BodyFormat format);

// The entry as plain text, for copying: no markup, character references
// decoded, white space of the HTML collapsed, a line break for <br> and
// around blocks.
QString entryPlainText(const QString &body, BodyFormat format);

} // namespace UserDictionaries
