// The host program's one window: menus, the canvas of the active drawing and the status bar
// with prompts and cursor coordinates. It shows the host's state and forwards the user's
// commands; documents live in the automation library's session.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "nimbor/api/host_context.h"
#include "nimbor/app/logic/library_module.h"
#include "nimbor/app/point_input.h"

class wxMenu;

namespace nimbor::app {

class DrawingCanvas;

class HostFrame : public wxFrame {
public:
    HostFrame(api::HostContext& context, PointInput& input);
    ~HostFrame() override;

    // ---- documents (failures come back as a message for the caller to show)
    bool OpenDocument(const std::string& path, std::string& error);
    // "" saves to the drawing's own file.
    bool SaveActive(const std::string& path, std::string& error);
    // Closes the active drawing, first asking whether to save a modified one (Yes, No, Cancel);
    // false when the user cancelled or saving failed.
    bool CloseActive();
    // By file name (with or without its directory) or by number from 1 in the order opened.
    bool ActivateDocument(const std::string& which, std::string& error);
    std::shared_ptr<model::Drawing> ActiveDrawing() const;

    // ---- libraries
    void AddLibrary(std::unique_ptr<LibraryModule> library);
    // Null when no library has that title; the first library for an empty title.
    LibraryModule* FindLibrary(const std::string& title) const;
    // One run of the library; false with `error` when one of it is already in progress.
    bool RunLibrary(LibraryModule& library, std::string& error);
    bool AnyLibraryRunning() const;

    DrawingCanvas& Canvas() { return *canvas_; }
    // A message box with the OK button, owned by this window.
    void ShowMessage(const std::string& text);
    // Leaves without asking (the script mode ends): input and library loops are ended first.
    void ForceClose();

protected:
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;

private:
    void BuildMenus();
    void RebuildLibraryMenu();
    void RebuildWindowMenu();
    void ShowActive();
    void SetPrompt(const std::string& prompt);
    void SetCoordinates(model::Point point);
    bool ConfirmCloseAll();

    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnCloseDocument(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnLibrary(wxCommandEvent& event);
    void OnWindow(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnUpdateDocumentCommand(wxUpdateUIEvent& event);
    void OnUpdateLibrary(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);

    api::HostContext& context_;
    PointInput& input_;
    DrawingCanvas* canvas_ = nullptr;
    wxMenu* libraryMenu_ = nullptr;
    wxMenu* windowMenu_ = nullptr;
    std::vector<std::unique_ptr<LibraryModule>> libraries_;
    bool forceClose_ = false;
    bool closePending_ = false;  // closing waits for a library's run to end
};

}  // namespace nimbor::app
