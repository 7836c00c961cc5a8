#pragma once

#include <QString>

class CAppContext;

// The logic of the height adjuster parameter upload: the adjuster's
// reference value ("^PRT_27;") and its parameter listing ("^PRT_28;"), which
// Upload saves into a text file the user chooses, as the controller sent it.
class CHeightAdjusterLogic
{
public:
    static constexpr int kReplySize = 255;
    // The listing runs to several lines: a short buffer would cut it off.
    static constexpr int kListingReplySize = 4096;
    static constexpr const char* kReferenceQuery = "^PRT_27;";
    static constexpr const char* kListingQuery = "^PRT_28;";

    explicit CHeightAdjusterLogic(CAppContext& context);

    // Reads the reference value; tells the user when the link failed.
    void Initialise();
    QString ReferenceValue() const { return m_reference; }
    // Reads the listing and saves it. A listing that got no reply is not
    // saved: an empty file must not replace one the user keeps.
    void Upload();

private:
    void Tell(int textId, int captionId, bool error);

    CAppContext& m_context;
    QString m_reference;
};
