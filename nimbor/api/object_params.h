// Between drawing objects and the parameter structures that describe them.
#pragma once

#include "host/nimbor_api.h"
#include "nimbor/model/drawing.h"

namespace nimbor::api {

class TextNotStorable : public HostCallError {
public:
    using HostCallError::HostCallError;
};

// Fills `params` with the object: segment parameters for a segment, linear dimension parameters
// (or dimension text parameters alone) for a linear dimension. Throws HostCallError when the
// structure does not fit the object.
void FillObjectParams(const model::DrawingObject& object, IParamStruct& params);

// Applies `params` to the object: segment parameters move a segment's ends; dimension text
// parameters rewrite a linear dimension's text lines and flags (and leave its text alone when
// they do not hold the text as lines); linear dimension parameters also move its origins and
// set its orientation. Throws HostCallError when the structure does not fit the object or the
// lines do not match the flags, and TextNotStorable when the drawing's storage could not save
// the new text; the object is then unchanged.
void ApplyObjectParams(model::Drawing& drawing, const model::DrawingObject& object,
                       const IParamStruct& params);

}  // namespace nimbor::api
