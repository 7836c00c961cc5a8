#pragma once

class CAppContext;

// "Download Sports Program..." of the program list: closes the controller's
// buffers, asks for a file (configuration, PLC library or upgrade) and
// downloads it without progress or messages. Success and failure are told in
// a message box; no "save" follows. Returns whether a file was downloaded
// (false also when the user cancelled).
bool DownloadFromProgramList(CAppContext& context);
