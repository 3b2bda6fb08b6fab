// The Nimbor host's automation interface, as the library sees it.
//
// The host is reached only through these abstract objects. The application object is the root:
// every other object is obtained from it (or from an object obtained from it) for one operation
// and owned by the caller through a std::unique_ptr, so it is released when the operation ends.
// Objects handed out by reference (the text and source parts of a linear dimension's parameters)
// belong to the object they came from.
//
// Every host call that fails throws HostCallError. The host also keeps an error state of its own
// (GetHostError / ResetHostError / ReportHostError) for calls that report failure by their result.
//
// These types cross shared-object boundaries (the library, the host's automation library and the
// host program share one process), so they keep default visibility: RTTI and catch must work
// across modules.
//
// Strings are UTF-8. Coordinates are drawing units (millimetres).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#ifdef _WIN32
// Windows matches type information between modules by name: the interfaces need no export, the
// factory a declared one.
#define NIMBOR_API_VISIBLE
#define NIMBOR_API_EXPORT __declspec(dllexport)
#else
#define NIMBOR_API_VISIBLE __attribute__((visibility("default")))
#define NIMBOR_API_EXPORT NIMBOR_API_VISIBLE
#endif

namespace nimbor {

// The one exception type of a failing host call.
class NIMBOR_API_VISIBLE HostCallError : public std::runtime_error {
public:
    explicit HostCallError(const std::string& what) : std::runtime_error(what) {}
};

// Object kinds reported by IDocument::GetObjectParams.
enum ObjectKind : int {
    kNoObject = 0,
    kSegment = 1,
    kLinearDimension = 9,
    kAnyObject = 127,  // the object iterator's "every object" filter
};

// Type numbers of IApplication::GetParamStruct.
enum ParamType : int {
    kRequestParams = 10,
    kSegmentParams = 11,
    kTextLineParams = 29,
    kTextItemParams = 31,
    kDocumentParams = 35,
    kAttributeParams = 38,
    kLinearDimensionParams = 45,
    kValueCellParams = 108,
    kValueRowParams = 112,
    // Not requested by number: the text part of linear dimension parameters carries it.
    kDimensionTextParams = 4501,
};

// Type number of IApplication::CreateDynamicArray for arrays of value cells.
constexpr int kCellArray = 23;

// Kind of IApplication::GetHostDirectory naming the directory for library settings.
constexpr int kSettingsDirectory = 3;

// Bits of IDimensionTextParams::Flags: which parts a dimension text has, in this order of lines.
enum DimensionTextFlag : int {
    kTextAutoNominal = 0x1,      // the nominal is the measured value; no nominal line
    kTextLeading = 0x4,          // a leading line comes first
    kTextNoNominal = 0x8,        // no nominal at all
    kTextToleranceField = 0x10,  // a tolerance-field line (such as H7) follows the nominal
    kTextDeviations = 0x20,      // upper and lower deviation lines follow
    kTextDeviationsAlt = 0x100,  // deviations, as the library writes them
    kTextTrailing1 = 0x40,       // a first trailing line
    kTextTrailing2 = 0x80,       // a second trailing line
};

// Orientation of a linear dimension's source parameters.
enum DimensionOrientation : int {
    kHorizontal = 0,
    kVertical = 1,
    kAligned = 2,
};

// Signature of the pick callback a library names in IRequestParams::SetCallback. During point
// input the host calls it once for every indicated point, with code 0, pointers to the point's
// x and y in drawing coordinates, and three null arguments. Its result is 0 when no object lies
// at the point, 1 otherwise.
using PickCallback = int (*)(int code, void* arg1, void* arg2, void* arg3, void* arg4, void* arg5);

// ---- parameter structures ------------------------------------------------------------------

class NIMBOR_API_VISIBLE IParamStruct {
public:
    virtual ~IParamStruct() = default;
    virtual ParamType Type() const = 0;
    // Resets every field to its initial value.
    virtual void Init() = 0;
    // A copy of the same type with the same content (dynamic arrays store copies).
    virtual std::unique_ptr<IParamStruct> Clone() const = 0;
};

// An array of parameter structures of one type; it stores copies of what is added.
class NIMBOR_API_VISIBLE IDynamicArray {
public:
    virtual ~IDynamicArray() = default;
    virtual int GetCount() const = 0;
    // Copies item `index` into `out`; throws when the index is out of range or the type differs.
    virtual void GetItem(int index, IParamStruct& out) const = 0;
    // Inserts a copy of `item` before `index`; -1 appends.
    virtual void AddItem(int index, const IParamStruct& item) = 0;
    virtual void Clear() = 0;
    virtual std::unique_ptr<IDynamicArray> Clone() const = 0;
};

class NIMBOR_API_VISIBLE IRequestParams : public IParamStruct {
public:
    static constexpr ParamType kType = kRequestParams;
    virtual std::string Prompt() const = 0;
    virtual void SetPrompt(const std::string& prompt) = 0;
    virtual int Option() const = 0;
    virtual void SetOption(int option) = 0;
    // Names the callback the host calls for every indicated point: an export of `module`, a
    // handle as dlopen returns it. An empty name means point input without a callback.
    virtual void SetCallback(const std::string& exportName, void* module, void* reserved) = 0;
    virtual std::string CallbackName() const = 0;
    virtual void* CallbackModule() const = 0;
};

class NIMBOR_API_VISIBLE ISegmentParams : public IParamStruct {
public:
    static constexpr ParamType kType = kSegmentParams;
    virtual double X1() const = 0;
    virtual double Y1() const = 0;
    virtual double X2() const = 0;
    virtual double Y2() const = 0;
    virtual void SetX1(double v) = 0;
    virtual void SetY1(double v) = 0;
    virtual void SetX2(double v) = 0;
    virtual void SetY2(double v) = 0;
};

// The source points of a linear dimension and its orientation, such that the dimension measures
// |X2 - X1| when horizontal, |Y2 - Y1| when vertical and the distance between the points when
// aligned. Horizontal, vertical and aligned dimensions report their two extension-line origins.
// A dimension rotated to any other angle measures the projection of its origins on its rotation
// direction: it reports orientation aligned, its first origin, and as second point the first
// origin moved along the rotation direction by that projection, so that the distance between
// the points is the length it measures and their direction is its rotation.
class NIMBOR_API_VISIBLE IDimensionSourceParams {
public:
    virtual ~IDimensionSourceParams() = default;
    virtual double X1() const = 0;
    virtual double Y1() const = 0;
    virtual double X2() const = 0;
    virtual double Y2() const = 0;
    virtual int Orientation() const = 0;
    virtual void SetX1(double v) = 0;
    virtual void SetY1(double v) = 0;
    virtual void SetX2(double v) = 0;
    virtual void SetY2(double v) = 0;
    virtual void SetOrientation(int orientation) = 0;
};

class NIMBOR_API_VISIBLE ITextItemParams : public IParamStruct {
public:
    static constexpr ParamType kType = kTextItemParams;
    virtual int ItemKind() const = 0;
    virtual void SetItemKind(int kind) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int ItemNumber() const = 0;
    virtual void SetItemNumber(int number) = 0;
};

class NIMBOR_API_VISIBLE ITextLineParams : public IParamStruct {
public:
    static constexpr ParamType kType = kTextLineParams;
    // A copy of the line's items (text item structures).
    virtual std::unique_ptr<IDynamicArray> GetItems() const = 0;
    virtual void SetItems(const IDynamicArray& items) = 0;
};

// A dimension's text, presented as text lines with flags telling their roles.
class NIMBOR_API_VISIBLE IDimensionTextParams : public IParamStruct {
public:
    static constexpr ParamType kType = kDimensionTextParams;
    // Init(true) also prepares the text to be held as lines.
    virtual void Init(bool asLines) = 0;
    void Init() override { Init(true); }
    // False when the dimension's text cannot be represented as lines.
    virtual bool TextAsLines() const = 0;
    virtual int Flags() const = 0;
    virtual void SetFlags(int flags) = 0;
    // A copy of the text lines (text line structures).
    virtual std::unique_ptr<IDynamicArray> GetLines() const = 0;
    virtual void SetLines(const IDynamicArray& lines) = 0;
};

class NIMBOR_API_VISIBLE ILinearDimensionParams : public IParamStruct {
public:
    static constexpr ParamType kType = kLinearDimensionParams;
    virtual IDimensionTextParams& GetTextParams() = 0;
    virtual IDimensionSourceParams& GetSourceParams() = 0;
};

class NIMBOR_API_VISIBLE IDocumentParams : public IParamStruct {
public:
    static constexpr ParamType kType = kDocumentParams;
    virtual std::string FileName() const = 0;
    // 1 to 3: a drawing or a fragment.
    virtual int DocType() const = 0;
};

class NIMBOR_API_VISIBLE IValueCellParams : public IParamStruct {
public:
    static constexpr ParamType kType = kValueCellParams;
    virtual std::string StrValue() const = 0;
    virtual void SetStrValue(const std::string& value) = 0;
};

class NIMBOR_API_VISIBLE IValueRowParams : public IParamStruct {
public:
    static constexpr ParamType kType = kValueRowParams;
    // A copy of the row's cells (value cell structures).
    virtual std::unique_ptr<IDynamicArray> GetCells() const = 0;
    virtual void SetCells(const IDynamicArray& cells) = 0;
};

class NIMBOR_API_VISIBLE IAttributeParams : public IParamStruct {
public:
    static constexpr ParamType kType = kAttributeParams;
    virtual void SetValues(const IValueRowParams& row) = 0;
};

// ---- documents, iteration, attributes ------------------------------------------------------

class NIMBOR_API_VISIBLE IDocument {
public:
    virtual ~IDocument() = default;
    // The document's own reference, for GetObjectParams with document parameters.
    virtual int Reference() const = 0;
    // The object's kind; fills `params` when given (its type must fit the object). `part` is -1.
    virtual int GetObjectParams(int objectRef, IParamStruct* params, int part) = 0;
    // Applies `params` to the object (dimension text parameters rewrite its text). `part` is 0.
    virtual int SetObjectParams(int objectRef, const IParamStruct& params, int part) = 0;
    virtual int ExistsObject(int objectRef) = 0;
    // The object nearest to (x, y) within `radius`, or 0.
    virtual int FindObjectAt(double x, double y, double radius) = 0;
    virtual double GetPickRadius() = 0;
    // Interactive point input. With a callback in `request`, calls it for every indicated point
    // until the user ends the input; without one, returns each point: nonzero with (x, y) set, or
    // 0 when the user ended the input.
    virtual int RequestPoint(const IRequestParams& request, double& x, double& y,
                             void* reserved) = 0;
    virtual int LightObject(int objectRef, int on) = 0;
    virtual int SelectObject(int group, int objectRef) = 0;
    virtual int UnselectObject(int group, int objectRef) = 0;
};

class NIMBOR_API_VISIBLE IIterator {
public:
    virtual ~IIterator() = default;
    // Iterates the active document's objects of `kind` (127: every object).
    virtual int InitObjectIteration(int kind, int reserved) = 0;
    // "F" gives the first object, "N" the next; 0 when there are no more.
    virtual int NextObject(const std::string& which) = 0;
    // Iterates the attributes of `objectRef` (0: of every object) of the given type number.
    virtual int InitAttributeIteration(int objectRef, int key1, int key2, int key3, int key4,
                                       double typeNumber) = 0;
    // "F" gives the first attribute, "N" the next, and its owner object; 0 when there are no more.
    virtual int NextAttribute(const std::string& which, int& ownerRef) = 0;
};

class NIMBOR_API_VISIBLE IAttributeManager {
public:
    virtual ~IAttributeManager() = default;
    // Attaches a new attribute of `typeNumber`, declared in `typeLibraryPath`, to the object.
    // Returns the attribute's reference, 0 on failure.
    virtual int CreateAttribute(int objectRef, const IAttributeParams& params, double typeNumber,
                                const std::string& typeLibraryPath) = 0;
    // Reads value row `rowIndex` of the attribute into `row`; nonzero on success.
    virtual int ReadAttributeRow(int attributeRef, int rowIndex, void* reserved1, void* reserved2,
                                 IValueRowParams& row) = 0;
};

// ---- the application object ----------------------------------------------------------------

class NIMBOR_API_VISIBLE IApplication {
public:
    virtual ~IApplication() = default;
    // The active document, or null when there is none.
    virtual std::unique_ptr<IDocument> GetActiveDocument() = 0;
    virtual std::unique_ptr<IParamStruct> GetParamStruct(int type) = 0;
    virtual std::unique_ptr<IIterator> CreateIterator() = 0;
    virtual std::unique_ptr<IDynamicArray> CreateDynamicArray(int type) = 0;
    virtual std::unique_ptr<IAttributeManager> GetAttributeManager() = 0;
    // An opaque handle of the host's main window, the owner of the library's windows.
    virtual void* GetMainWindow() = 0;
    // Runs the host's loop for a library until EndLibraryLoop.
    virtual int RunLibraryLoop(const std::string& title) = 0;
    virtual void EndLibraryLoop() = 0;
    virtual std::string GetHostDirectory(int kind) = 0;
    // Deviations of a tolerance field such as H7 at a nominal size, in millimetres; nonzero when
    // both are set. `reserved` is 1.
    virtual int GetToleranceDeviations(const std::string& field, double nominal, double& upper,
                                       double& lower, int reserved) = 0;
    virtual int GetHostError() = 0;
    virtual int ResetHostError() = 0;
    // Tells the user about the host's current error (for instance that no document is active).
    virtual void ReportHostError() = 0;
};

// A new parameter structure of type T, or a HostCallError when the host gives another type.
template <class T>
std::unique_ptr<T> NewParams(IApplication& app) {
    std::unique_ptr<IParamStruct> p = app.GetParamStruct(T::kType);
    T* typed = dynamic_cast<T*>(p.get());
    if (typed == nullptr) {
        throw HostCallError("GetParamStruct: unexpected structure type");
    }
    p.release();
    return std::unique_ptr<T>(typed);
}

// The factory exported by the host's automation library. The application object belongs to that
// library and lives as long as the process.
using CreateNimborObjectFn = IApplication* (*)();
constexpr const char* kCreateNimborObjectExport = "CreateNimborObject";
#ifdef _WIN32
constexpr const char* kAutomationLibraryName = "NimborAPI5.dll";
#else
constexpr const char* kAutomationLibraryName = "libNimborAPI5.so";
#endif

}  // namespace nimbor
