/*
 * Carries a cell together with a message number or an edit's text, as command events whose id is
 * that message or the grid's control id.
 */
#include "measure/ui/cells/CellEvents.h"

wxDEFINE_EVENT(EVT_CELL_MESSAGE, CellMessageEvent);
wxDEFINE_EVENT(EVT_CELL_END_EDIT, CellEndEditEvent);

CellMessageEvent::CellMessageEvent(UINT message, const GridCell& cell)
    : wxCommandEvent(EVT_CELL_MESSAGE, static_cast<int>(message)), m_message(message), m_cell(cell)
{}

CellEndEditEvent::CellEndEditEvent(int gridId, const GridCell& cell, std::optional<std::string> text)
    : wxCommandEvent(EVT_CELL_END_EDIT, gridId), m_cell(cell), m_text(std::move(text))
{}
