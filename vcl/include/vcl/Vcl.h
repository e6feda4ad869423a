// Everything a form unit uses of the class library.
#pragma once

#include "vcl/Application.h"
#include "vcl/Bevel.h"
#include "vcl/Colors.h"
#include "vcl/ComboBox.h"
#include "vcl/DigitRowControls.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/NumberText.h"
#include "vcl/PageControl.h"
#include "vcl/TableSelector.h"
#include "vcl/Types.h"
#include "vcl/UpDown.h"
