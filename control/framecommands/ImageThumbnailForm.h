#pragma once
// The casebook's image thumbnail form: the form page the zeruriz names for it (FsImageThumbnails),
// whose rows show the casebook's images in their sorted order, refilled whenever images come or go.

class CCasebookDoc;
class FrameNavigation;

// Refills the form's rows with the image attachments, page after page, recalculates the form pages
// and, while the form entry view shows the form, shows it again. Nothing without such a form.
void RefillImageThumbnailForm(CCasebookDoc& document, FrameNavigation& navigation);
