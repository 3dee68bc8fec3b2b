// The update rules of the document commands: when a menu item or toolbar
// button is enabled (and checked), as plain functions of the document and
// of two facts of the whole program: whether the wave playback control is
// open, and whether any document runs. The command table evaluates them
// for its rows; the command handlers use the same functions as their
// guards, so that each rule has one definition.
//
// A document that runs, or is busy (a long operation that pumps messages
// over its object, model/BusyScope.h), takes no command that edits, replaces
// or runs the model.
#pragma once

class CDornoDoc;

namespace app {

// Not running and not busy.
bool IsIdle(const CDornoDoc& doc);

// object: an object is loaded.
bool ObjectRule(const CDornoDoc& doc);
// show: an object is loaded and playback is not active.
bool ShowRule(const CDornoDoc& doc, bool playback);
// import: playback is not active.
bool ImportRule(const CDornoDoc& doc, bool playback);
// common: idle, an object loaded and saved as a WID file once, no playback.
bool CommonRule(const CDornoDoc& doc, bool playback);
// save: idle, an object loaded, no playback.
bool SaveRule(const CDornoDoc& doc, bool playback);
// undo: common, and an undo copy that fits the object.
bool UndoRule(const CDornoDoc& doc, bool playback);
// playback: idle, an object loaded and saved once.
bool PlaybackRule(const CDornoDoc& doc);
// plot: the receiver curve store holds a curve.
bool PlotRule(const CDornoDoc& doc);
// contrast: an object is loaded (the check mark is ContrastChecked).
bool ContrastRule(const CDornoDoc& doc);
bool ContrastChecked(const CDornoDoc& doc);
// dump: running, past the run's first step.
bool DumpRule(const CDornoDoc& doc);
// PCX Export: a display image exists.
bool DisplayImageRule(const CDornoDoc& doc);
// Run and Restart Model: common, and no document of the program runs (a
// second run would nest inside the first one's message pump and share its
// Process Monitor).
bool RunRule(const CDornoDoc& doc, bool playback, bool anyDocumentRunning);

// The guard of the commands that replace the object (Create 3D Object, Load
// Geometry, the imports): idle and no playback.
bool ReplaceRule(const CDornoDoc& doc, bool playback);

} // namespace app
