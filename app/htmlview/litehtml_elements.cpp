#include "app/htmlview/litehtml_elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <litehtml/el_anchor.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_para.h>
#include <string>
#include <strings.h>

namespace {

// litehtml's element classes with two faults of 0.6 corrected, so that entry
// markup comes out as in a browser.
template <class Base> class CorrectedElement final : public Base
{
public:
    using Base::Base;

    // litehtml puts an inline block's baseline as far above the block's bottom
    // as its last line's baseline is above that line's bottom. That holds while
    // the content fills the block; with a fixed height (Orvel's sense numbers:
    // 16px circles around a taller line) the text drops out of the block.
    // Browsers align the last line's baseline wherever it lies.
    int get_base_line() override
    {
        const int base = Base::get_base_line();
        if (this->is_replaced() || this->m_boxes.empty())
            return base;
        return base + this->m_pos.height - this->m_boxes.back()->bottom();
    }

    // litehtml takes "smaller" and "larger" for the default size; browsers
    // scale the parent's size by 1.2.
    void init_font() override
    {
        const char *size = this->m_style.get_property("font-size");
        const bool smaller = size && strcasecmp(size, "smaller") == 0;
        const bool larger = size && strcasecmp(size, "larger") == 0;
        if (smaller || larger) {
            const auto parent = this->parent();
            const int parentSize = parent
                                       ? parent->get_font_size()
                                       : this->get_document()->container()->get_default_font_size();
            const long pixels =
                std::max(1L, std::lround(smaller ? parentSize / 1.2 : parentSize * 1.2));
            this->m_style.add_property("font-size", (std::to_string(pixels) + "px").c_str(),
                                       nullptr, true, this);
        }
        Base::init_font();
    }
};

} // namespace

std::shared_ptr<litehtml::element> createElement(const char *tag,
                                                 const std::shared_ptr<litehtml::document> &doc)
{
    using namespace litehtml;
    if (std::strcmp(tag, "div") == 0)
        return std::make_shared<CorrectedElement<el_div>>(doc);
    if (std::strcmp(tag, "p") == 0)
        return std::make_shared<CorrectedElement<el_para>>(doc);
    if (std::strcmp(tag, "a") == 0)
        return std::make_shared<CorrectedElement<el_anchor>>(doc);
    if (std::strcmp(tag, "font") == 0)
        return std::make_shared<CorrectedElement<el_font>>(doc);
    static const char *const litehtmlOwn[] = {"br",   "img",   "table", "td",   "th",   "tr",
                                              "link", "title", "style", "base", "body", "script"};
    for (const char *own : litehtmlOwn) {
        if (std::strcmp(tag, own) == 0)
            return nullptr;
    }
    return std::make_shared<CorrectedElement<html_tag>>(doc);
}
