// The answers of the queries of one search, handed on in the order the
// queries were issued whatever order they complete in: a block is released
// once every block issued before it has come in (or failed), so the result
// list always begins with Tanvira's entries in an all-dictionaries search.
#pragma once

#include <QList>
#include <optional>

template <typename Block>
class OrderedBlocks
{
public:
    // A new search with `count` queries; blocks of an earlier one are dropped.
    void reset(qsizetype count)
    {
        m_slots = QList<Slot>(count);
        m_next = 0;
    }
    // Query `index` answered with `block`, or failed (no block). Returns the
    // blocks now released, in issuing order; failed queries release nothing
    // but no longer hold back the ones after them.
    QList<Block> arrive(qsizetype index, std::optional<Block> block)
    {
        QList<Block> released;
        if (index < m_next || index >= m_slots.size() || m_slots.at(index).arrived)
            return released;
        m_slots[index] = Slot{true, std::move(block)};
        for (; m_next < m_slots.size() && m_slots.at(m_next).arrived; ++m_next) {
            if (m_slots.at(m_next).block)
                released.append(*std::exchange(m_slots[m_next].block, std::nullopt));
        }
        return released;
    }

    // Every query of the search has answered or failed.
    bool complete() const { return m_next == m_slots.size(); }

private:
    struct Slot
    {
        bool arrived = false;
        std::optional<Block> block;
    };
    QList<Slot> m_slots;
    qsizetype m_next = 0;
};
