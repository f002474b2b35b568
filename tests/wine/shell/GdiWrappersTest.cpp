// The GDI wrappers draw what the system draws, and give their objects back.
#include <gtest/gtest.h>

#include "platform/classlib/windows/CBitmap.h"
#include "platform/classlib/windows/CBrush.h"
#include "platform/classlib/windows/CClientDC.h"
#include "platform/classlib/windows/CPen.h"
#include "platform/classlib/windows/CWnd.h"
#include "tests/wine/shell/MemoryCanvas.h"

TEST(GdiWrappers, PenAndBrushDrawIntoAMemoryContext) {
  MemoryCanvas canvas(40, 30);
  CDC& dc = canvas.dc();
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  CBrush brush(RGB(0, 255, 0));
  HGDIOBJ previousPen = dc.SelectObject(&pen);
  HGDIOBJ previousBrush = dc.SelectObject(&brush);
  // The rectangle covers x 2 to 11 and y 2 to 9, so (11, 9) is its outline's last corner and (6,
  // 6) lies in the brush's fill.
  dc.Rectangle(2, 2, 12, 10);  // right and bottom are outside
  dc.MoveTo(20, 5);
  dc.LineTo(30, 5);  // the end point is not painted
  dc.SelectObject(previousBrush);
  dc.SelectObject(previousPen);

  EXPECT_EQ(canvas.Pixel(2, 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(11, 9), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(12, 9), kWhite);
  EXPECT_EQ(canvas.Pixel(6, 6), RGB(0, 255, 0));
  EXPECT_EQ(canvas.Pixel(20, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(29, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(30, 5), kWhite);
  // Put back, the objects can be deleted.
  EXPECT_TRUE(pen.DeleteObject());
  EXPECT_TRUE(brush.DeleteObject());
}

TEST(GdiWrappers, CompatibleBitmapsTakeTheFormatOfTheirContext) {
  // A new memory context holds a monochrome bitmap, so a bitmap compatible with it gets one bit
  // per pixel, whatever the display uses.
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap mono;
  ASSERT_TRUE(mono.CreateCompatibleBitmap(&memory, 24, 8));
  BITMAP info = {};
  ::GetObjectA(mono.GetSafeHandle(), sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(mono.GetSize().cx, 24);
  EXPECT_EQ(mono.GetSize().cy, 8);

  // A null window gives the whole screen's context. Its depth varies by machine, so the test
  // compares with the device's own value instead of a fixed number.
  CClientDC screen(nullptr);
  CBitmap colour;
  ASSERT_TRUE(colour.CreateCompatibleBitmap(&screen, 4, 4));
  ::GetObjectA(colour.GetSafeHandle(), sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, screen.GetDeviceCaps(BITSPIXEL));
}

TEST(GdiWrappers, ObjectsAndContextsAreDeletedWithTheirWrappers) {
  // The raw handles outlive the inner block so that they can be queried after the wrappers are
  // gone. GetObjectType answers 0 for a handle that is no longer valid.
  HGDIOBJ pen = nullptr;
  HDC memory = nullptr;
  {
    CPen wrapper(PS_SOLID, 2, RGB(1, 2, 3));
    pen = wrapper.GetSafeHandle();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    memory = dc.GetSafeHdc();
    EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(::GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
  }
  EXPECT_EQ(::GetObjectType(pen), 0u);
  EXPECT_EQ(::GetObjectType(memory), 0u);

  // An attached context stays with its owner.
  HDC owned = ::CreateCompatibleDC(nullptr);
  {
    CDC borrowed;
    borrowed.Attach(owned);
  }
  EXPECT_EQ(::GetObjectType(owned), static_cast<DWORD>(OBJ_MEMDC));
  ::DeleteDC(owned);
}

TEST(GdiWrappers, ViewportOriginMovesLogicalCoordinates) {
  MemoryCanvas canvas(20, 20);
  CDC& dc = canvas.dc();
  // Logical is device minus origin: device (3, 4) becomes (3 + 5, 4 + 7) = (8, 11). In the other
  // direction, the one-pixel rectangle at logical (5, 7) lands on device (0, 0).
  dc.SetViewportOrg(-5, -7);
  POINT point = {3, 4};
  dc.DPtoLP(&point);
  EXPECT_EQ(point.x, 8);
  EXPECT_EQ(point.y, 11);
  dc.FillSolidRect(RECT{5, 7, 6, 8}, RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 0));
}
