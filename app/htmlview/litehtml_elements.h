// litehtml's element classes for entry markup, with the faults of litehtml 0.6
// that make it differ from browsers corrected.
#pragma once

#include <litehtml/litehtml.h>
#include <memory>

// The element classes litehtml makes for these tags, corrected;
// nullptr leaves the tag to litehtml (tables, images, breaks and head
// elements, which never lay out as inline blocks here).
std::shared_ptr<litehtml::element> createElement(const char *tag,
                                                 const std::shared_ptr<litehtml::document> &doc);
