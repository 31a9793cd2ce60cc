// The four-family chart from the loaded slot grid to a drawn section: the layout steps
// on the grid (centring each parent over its children, deepest generation first, then
// the grandparent level; the ends of sibling groups; one blank slot between grandparent
// families two slots apart; loose line tops; the top crossing; the line junctions; the
// grandparent couples) and the drawing of one section into the page array (boxes with
// their text, stubs, turned connectors, family joins with the marker 249).
//
// Grid rules: see slot_grid.h. Section 1 holds slots 1 to min(B, N), section 2 slots
// B+1 to N (N-1 when N is above 2B). When the grid is full a row insertion is skipped
// (the two families then stand closer); nothing is ever written outside the grid or the
// page array.
#pragma once

#include <string>

#include "boxchart/box4_program.h"
#include "boxchart/chart_state.h"

namespace sx {

// The layout steps, each on its own (tests run them on hand-made grids).
void CentreParents(Box4Program& prog, BoxChart& chart);   // centring, deepest first
void EndSiblingGroups(BoxChart& chart);                   // lower left corners
void SpreadGrandparentFamilies(Box4Program& prog, BoxChart& chart);  // "shifting array"
void TrimLooseLineTops(BoxChart& chart);
void TurnTopCrossings(BoxChart& chart);
void DrawJunctions(Box4Program& prog, BoxChart& chart);   // sets R' (RowCount - 1)
void PlaceGrandparentCouples(Box4Program& prog, BoxChart& chart);  // sets SlotCount

// All layout steps in order.
void LayOutChart(Box4Program& prog, BoxChart& chart);

// The three box strings of width w (top, side, bottom).
std::string BoxTop(int w);
std::string BoxSide(int w);
std::string BoxBottom(int w);

// The turned form of a grid connector cell on the page, w wide where it is a line.
std::string TurnedConnector(std::uint8_t cell, int w);

// Draws section 1 or 2 into chart.Page (and LinesUsed, SectionWidth, the slot range).
void DrawSection(Box4Program& prog, BoxChart& chart, int section);

// Spouse names in case modes 1, 4 and 5: capitals at the start of each word, "II",
// "III", "IV " and the letter after "Mc" (not at the start of the name).
std::string CapitaliseSpouseName(std::string name);

}  // namespace sx
